// The free-coins dialog, opened from the buy-prop dialog of a level short of coins, and from the
// menus: its buttons follow what the phone side has, it takes every touch while it is up, and it
// closes with its animation.
#include <gtest/gtest.h>

#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "screens/LevelScreensFixture.h"

namespace cooktest {
namespace {

namespace Free = CookLayouts::FreeCoins;

class FreeCoins : public LevelScreens {
protected:
    // A level short of coins for the bottle, its buy dialog, and the free-coins dialog over it.
    bool openFromTheBuyDialog() {
        CookSettings::getInstance().setVideoReady(true);
        store().setIntegerForKey("PRO_4_CONT", 0);
        levelNumber = 1;
        if (!buildAndStart(oneMove("100000"))) return false;
        runner->tap(propButton(4));
        step();
        if (!up(CookGameScene::kTagBuyProp)) return false;
        press(CookGameScene::kTagBuyProp, CookLayouts::Item::kBuy.tag);
        return free() != nullptr;
    }
    CookVideoAndOffer* free() const {
        return dynamic_cast<CookVideoAndOffer*>(running()->getChildByTag(CookVideoAndOffer::kTagInGame));
    }
};

TEST_F(FreeCoins, ItsButtonsFollowWhatThePhoneSideHas) {
    ASSERT_TRUE(openFromTheBuyDialog());
    EXPECT_TRUE(free()->isButtonEnabled(Free::kFree.tag));
    EXPECT_FALSE(free()->isButtonEnabled(Free::kOffer.tag)) << "the desktop has no offer wall";
    CookSettings::getInstance().setVideoReady(false);
    free()->RefreshOffer();
    EXPECT_FALSE(free()->isButtonEnabled(Free::kFree.tag));
    CookSettings::getInstance().setVideoReady(true);
    free()->RefreshOffer();
    stepSeconds(0.4);
    runner->tap(free()->buttonCenter(Free::kFree.tag));
    stepSeconds(0.2);
    EXPECT_TRUE(OpJni::isVideoPlaying());
    EXPECT_EQ(count("btnClick"), 2) << "the buy dialog's press and this one";
}

TEST_F(FreeCoins, ItTakesEveryTouchWhileItIsUp) {
    ASSERT_TRUE(openFromTheBuyDialog());
    stepSeconds(0.4);
    // The buy dialog's coin bar lies under the free-coins dialog, on none of its buttons.
    CookDialogLayer* buy = dialog(CookGameScene::kTagBuyProp);
    engine::Widget* coins = buy->getButton(CookLayouts::Item::kCoins.tag);
    ASSERT_NE(coins, nullptr);
    runner->touchBegan(buy->buttonCenter(CookLayouts::Item::kCoins.tag));
    step(7);
    EXPECT_FLOAT_EQ(coins->getScale(), 1.0f) << "the touch did not reach the dialog underneath";
    runner->touchEnded(buy->buttonCenter(CookLayouts::Item::kCoins.tag));
    stepSeconds(0.5);
    EXPECT_NE(free(), nullptr);
    EXPECT_FALSE(buy->isBusy());
}

TEST_F(FreeCoins, CloseLetsItPopOutAndLeavesTheBuyDialogUnderneath) {
    ASSERT_TRUE(openFromTheBuyDialog());
    stepSeconds(0.4);
    runner->tap(free()->buttonCenter(Free::kClose.tag));
    stepSeconds(0.2);
    EXPECT_NE(free(), nullptr) << "while it pops out";
    stepSeconds(0.3);
    EXPECT_EQ(free(), nullptr);
    EXPECT_TRUE(up(CookGameScene::kTagBuyProp));
    press(CookGameScene::kTagBuyProp, CookLayouts::Item::kClose.tag);
    EXPECT_FALSE(up(CookGameScene::kTagBuyProp));
    EXPECT_FALSE(scene->isPaused());
}

TEST_F(FreeCoins, FromTheMenusItOpensUnderItsOwnTagOverTheMenu) {
    engine::Scene* menu = CookmajorScene::scene(0);
    ASSERT_NE(menu, nullptr);
    runner->run(menu);
    step();
    CookVideoAndOffer* shown = CookVideoAndOffer::show(CookVideoAndOffer::kTagInMenus);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(running()->getChildByTag(CookVideoAndOffer::kTagInMenus), shown);
    EXPECT_EQ(shown->getZOrder(), CookVideoAndOffer::kZOrder);
    EXPECT_EQ(CookVideoAndOffer::show(CookVideoAndOffer::kTagInMenus), nullptr) << "one at a time";
    // Play lies under it: the menu does not take the touch.
    runner->tap(engine::Vec2(360, 560));
    stepSeconds(1);
    EXPECT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    EXPECT_EQ(runner->find({CookGameScene::kTag}), nullptr);
}

}  // namespace
}  // namespace cooktest
