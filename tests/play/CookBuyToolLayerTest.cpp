// The buy-prop dialog, opened by touching a prop whose stock is empty: what it shows for each prop,
// buying with coins, short of coins with and without a way to earn them, and closing.
#include <gtest/gtest.h>

#include <string>

#include "Classes/board/CookPropsSprite.h"
#include "Classes/play/CookBuyToolLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"
#include "screens/LevelScreensFixture.h"

namespace cooktest {
namespace {

namespace Item = CookLayouts::Item;

// Every test here opens the dialog through openFor and then works on the real scene. Nothing keeps
// a pointer to the dialog: it is looked up by its tag each time, so a closed dialog is seen as
// null.
class BuyProp : public LevelScreens {
protected:
    // The table has to be in place before openFor builds the level. The expected texts, prices and
    // remaining coins in the cases below all come from these rows.
    void SetUp() override {
        LevelScreens::SetUp();
        // Prices: hammer 0 (charged as 10), shovel 15, missile 25, bottle 40.
        tables.config =
            "key,value,number\nspeed,7,\nmax_level,30,\nchuizi,Smash one piece,0\nchanzi,Clear a row,15\n"
            "daodan,Clear a column,25\npingzi,Clear a colour,40\n";
    }
    // Starts a level with every prop's stock at 0 and `coins`, and touches the prop button of `type`.
    bool openFor(int type, int coins) {
        // Stocks and coins are stored before the level is built. The coins are added to the
        // balance, not set, so `coins` is the full amount only because the balance starts at 0.
        // False means that the level did not start or that the touch opened no dialog, so callers
        // must stop on it.
        for (int stock = 1; stock <= 4; ++stock)
            store().setIntegerForKey("PRO_" + std::to_string(stock) + "_CONT", 0);
        CookUserData::sharedUserData()->AddCoins(coins);
        levelNumber = 1;
        if (!buildAndStart(oneMove("100000"))) return false;
        runner->tap(propButton(type));
        step();
        return dialog() != nullptr;
    }
    // Null when no dialog is up, or when the node under that tag is of another type.
    CookBuyToolLayer* dialog() const {
        return dynamic_cast<CookBuyToolLayer*>(scene->getChildByTag(CookGameScene::kTagBuyProp));
    }
    // Needs the dialog to be open. A missing widget or one of another type gives "?", so the
    // comparison fails with a readable value instead of a crash.
    std::string image(const char* name) const {
        auto* view = dynamic_cast<engine::ImageView*>(dialog()->widget(name));
        return view ? view->getImage() : "?";
    }
    std::string atlas(const char* name) const {
        auto* label = dynamic_cast<engine::AtlasLabel*>(dialog()->widget(name));
        return label ? label->getStringValue() : "?";
    }
    // The default of -1 keeps a stock that was never stored apart from one stored as 0.
    int stockOf(int stockId) const {
        return store().getIntegerForKey("PRO_" + std::to_string(stockId) + "_CONT", -1);
    }
    // Gives the player a way to earn coins; the tests that need it call it before opening the
    // dialog.
    void pretendVideoReady() { CookSettings::getInstance().setVideoReady(true); }
};

// The button's number and the stock's number are not the same thing: button 2 works on stock 3 and
// button 3 on stock 2, while 1 and 4 agree.
struct PropCase {
    int type;  // the button touched
    int stockId;
    const char* title;
    const char* icon;
    const char* text;
    const char* price;
};

class EachProp : public BuyProp, public testing::WithParamInterface<PropCase> {};

// The price checked is the listed one, so button 1 shows "0" although buying it takes 10 coins.
// The 100 coins cover every price, so being short of coins plays no part here.
TEST_P(EachProp, ShowsThePictureTextAndPriceOfTheButtonThatOpenedIt) {
    const PropCase& c = GetParam();
    ASSERT_TRUE(openFor(c.type, 100));
    EXPECT_EQ(dialog()->getStockId(), c.stockId);
    EXPECT_EQ(dialog()->getZOrder(), CookGameScene::kZBuyProp);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_EQ(image(Item::kTitle.name), c.title);
    EXPECT_EQ(image(Item::kIcon.name), c.icon);
    auto* text = dynamic_cast<engine::TextLabel*>(dialog()->widget(Item::kText.name));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), c.text);
    EXPECT_EQ(atlas(Item::kPrice.name), c.price);
    EXPECT_EQ(atlas(Item::kCoinLabel.name), "100");
}

// Buttons 2 and 3 share a title picture, so only the icon, text and price tell whether the two
// were mixed up: 25 belongs to button 2 and 15 to button 3.
INSTANTIATE_TEST_SUITE_P(Buttons, EachProp,
                         testing::Values(PropCase{1, 1, "UI/Cookyitem/words_item_a.png",
                                                  "UI/Cookyitem/Cook_item_a.png", "Smash one piece", "0"},
                                         PropCase{2, 3, "UI/Cookyitem/words_item_b&c.png",
                                                  "UI/Cookyitem/Cook_item_b.png", "Clear a column", "25"},
                                         PropCase{3, 2, "UI/Cookyitem/words_item_b&c.png",
                                                  "UI/Cookyitem/Cook_item_c.png", "Clear a row", "15"},
                                         PropCase{4, 4, "UI/Cookyitem/words_item_d.png",
                                                  "UI/Cookyitem/Cook_item_d.png", "Clear a colour", "40"}));

// `coinsAfter` is the balance less the charged price: 20 - 15 = 5, 40 - 40 = 0 and 12 - 10 = 2.
// The second case has exactly the price, which must be enough.
struct BuyCase {
    const char* name;
    int type;
    int coins;
    int coinsAfter;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

class Buying : public BuyProp, public testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, OnePressChargesThePriceAddsOneAndResumes) {
    const BuyCase& c = GetParam();
    ASSERT_TRUE(openFor(c.type, c.coins));
    // Read before the press, because a successful purchase closes the dialog and there is nothing
    // left to ask.
    const int stockId = dialog()->getStockId();
    ASSERT_TRUE(dialog()->isButtonEnabled(Item::kBuy.tag));
    press(CookGameScene::kTagBuyProp, Item::kBuy.tag);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), c.coinsAfter);
    EXPECT_EQ(stockOf(stockId), 1);
    EXPECT_EQ(count("goldDeduction"), 1);
    EXPECT_EQ(count("btnClick"), 1);
    EXPECT_FALSE(scene->isPaused());
    // Button types count from 1 and the list from 0. The badge has to show once the stock has gone
    // from 0 to 1.
    EXPECT_TRUE(board->getPropButtons()[c.type - 1]->getCountBadge()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, Buying,
                         testing::Values(BuyCase{"Shovel", 3, 20, 5}, BuyCase{"Bottle", 4, 40, 0},
                                         // A listed price of 0 is charged as 10.
                                         BuyCase{"FreeHammerCostsTen", 1, 12, 2}),
                         [](const testing::TestParamInfo<BuyCase>& info) {
                             return std::string(info.param.name);
                         });

// 39 is one coin below the price of 40, and no video has been made ready. The press on the
// disabled coin button must leave everything as it was, without opening the free coins dialog.
TEST_F(BuyProp, ShortOfCoinsWithNoWayToEarnThemNothingCanBeBought) {
    ASSERT_TRUE(openFor(4, 39));
    EXPECT_FALSE(dialog()->isButtonEnabled(Item::kBuy.tag));
    EXPECT_FALSE(dialog()->isButtonEnabled(Item::kCoins.tag));
    EXPECT_FALSE(dialog()->widget(Item::kPlus.name)->isVisible());
    press(CookGameScene::kTagBuyProp, Item::kCoins.tag);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(running()->getChildByTag(CookVideoAndOffer::kTagInGame), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 39);
}

// The button is judged by the listed price and the purchase by the charged one: 9 covers 0, so the
// button is enabled, but it does not cover 10, so the press changes neither coins nor stock.
TEST_F(BuyProp, AFreeHammerShortOfTenCoinsIsOfferedButNotCharged) {
    ASSERT_TRUE(openFor(1, 9));
    EXPECT_TRUE(dialog()->isButtonEnabled(Item::kBuy.tag)) << "listed at 0";
    press(CookGameScene::kTagBuyProp, Item::kBuy.tag);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 9);
    EXPECT_EQ(stockOf(1), 0);
}

TEST_F(BuyProp, ShortOfCoinsWithAVideoTheFreeCoinsDialogOpensOverIt) {
    pretendVideoReady();
    // Set to true first, so that the false read further down can only come from opening the free
    // coins dialog.
    store().setBoolForKey(CookKeys::kBuyGoldLayerColor, true);
    ASSERT_TRUE(openFor(2, 5));
    // 5 coins do not cover the 25 asked, yet the button stays enabled, because with a video ready
    // the press leads to earning coins instead of buying.
    EXPECT_TRUE(dialog()->isButtonEnabled(Item::kBuy.tag));
    EXPECT_TRUE(dialog()->isButtonEnabled(Item::kCoins.tag));
    press(CookGameScene::kTagBuyProp, Item::kBuy.tag);
    engine::Node* free = running()->getChildByTag(CookVideoAndOffer::kTagInGame);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->getZOrder(), CookVideoAndOffer::kZOrder);
    EXPECT_FALSE(store().getBoolForKey(CookKeys::kBuyGoldLayerColor, true));
    EXPECT_NE(dialog(), nullptr) << "the buy dialog stays underneath";
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 5);
    EXPECT_TRUE(scene->isPaused());
}

TEST_F(BuyProp, ClosingResumesTheLevelWithTheStockAsItWas) {
    ASSERT_TRUE(openFor(1, 100));
    press(CookGameScene::kTagBuyProp, Item::kClose.tag);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_EQ(count("btnClick"), 1);
    EXPECT_EQ(stockOf(1), 0);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 100);
}

// The rounds build on each other: the second opens the free coins dialog from the buy dialog that
// the first must have left up. The assertion on the tag makes sure each round runs in the state it
// is meant for, and a second of frames gives a late reaction to the key time to show.
TEST_F(BuyProp, TheBackKeyNeitherResumesNorPausesUnderItOrUnderTheFreeCoinsDialog) {
    pretendVideoReady();
    ASSERT_TRUE(openFor(2, 5));
    for (bool freeCoinsUp : {false, true}) {
        if (freeCoinsUp) press(CookGameScene::kTagBuyProp, Item::kCoins.tag);
        ASSERT_EQ(running()->getChildByTag(CookVideoAndOffer::kTagInGame) != nullptr, freeCoinsUp);
        runner->backKey();
        stepSeconds(1);
        EXPECT_NE(dialog(), nullptr) << "free coins up: " << freeCoinsUp;
        EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr)
            << "free coins up: " << freeCoinsUp;
        EXPECT_TRUE(scene->isPaused()) << "free coins up: " << freeCoinsUp;
    }
}

TEST_F(BuyProp, CoinsThatComeInWhileItIsOpenAreShown) {
    ASSERT_TRUE(openFor(4, 10));
    EXPECT_FALSE(dialog()->isButtonEnabled(Item::kBuy.tag));
    CookUserData::sharedUserData()->AddCoins(30);
    // Changing the balance does not by itself update the open dialog; refreshGold on the game
    // layer passes it on. 10 + 30 is exactly the price of 40, which is enough to enable the
    // button.
    layer->refreshGold();
    EXPECT_EQ(atlas(Item::kCoinLabel.name), "40");
    EXPECT_TRUE(dialog()->isButtonEnabled(Item::kBuy.tag));
}

}  // namespace
}  // namespace cooktest
