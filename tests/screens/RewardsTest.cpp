// Coins and props coming in: the coin popup (the sign-in, rewarded videos, the offer wall) and the
// reward of every tenth level, through the screens a player touches.
#include <gtest/gtest.h>

#include <string>

#include "Classes/screens/UIUtil.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/ImageView.h"
#include "screens/JourneyFixture.h"

namespace cooktest {
namespace {

namespace Level = CookLayouts::Level;
namespace FreeCoins = CookLayouts::FreeCoins;
namespace Reward = CookLayouts::Reward;

using Rewards = Journey;

// The balance held by the user data. Tests read it first and check the difference, so the starting
// balance doesn't matter.
int coins() {
    return CookUserData::sharedUserData()->GetCoins();
}

// --- the coin popup ---

TEST_F(Rewards, ThePopupPaysItsAmountAfterASecondAndGoesAfterFour) {
    // An empty list writes no CookLevel file, only content for level 1. That is enough here, as no
    // level is entered.
    writeLevels(30, {});
    ASSERT_NE(openLevelSelection(), nullptr);
    const int before = coins();
    // Enters where the phone side reports coins, with null for both leading arguments; 25 is the
    // amount.
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 25);
    ASSERT_EQ(countOnScene<CookRewardLayer>(), 1);
    EXPECT_EQ(OpJni::_coinsReward, 25);
    // The steps add up to 0.9, 1.1, 3.9 and 4.1 s, one check just before and one just after each
    // deadline: payment at one second, removal at four.
    stepSeconds(0.9);
    EXPECT_EQ(coins(), before);
    stepSeconds(0.2);
    EXPECT_EQ(coins(), before + 25);
    EXPECT_EQ(coinLabel(), before + 25) << "level selection shows them";
    EXPECT_EQ(count("goldDeduction"), 1);
    stepSeconds(2.8);
    EXPECT_EQ(countOnScene<CookRewardLayer>(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(countOnScene<CookRewardLayer>(), 0);
    stepSeconds(5);
    EXPECT_EQ(coins(), before + 25) << "once";
}

TEST_F(Rewards, APopupTakenAwayBeforeItPaidStillPaysOnce) {
    // Level 1 needs its files here, because the test goes on to enter it.
    writeLevels(30, {1});
    ASSERT_NE(openLevelSelection(), nullptr);
    const int before = coins();
    tapLayoutButton(Level::kSign.name);
    ASSERT_EQ(countOnScene<CookRewardLayer>(), 1);
    // The level's button takes touches under the popup: the screen changes before it paid.
    ASSERT_TRUE(tapLevel(1));
    EXPECT_EQ(levelShown(), 1);
    EXPECT_EQ(coins(), before + CookSelevtLevelScene::kSignInCoins);
    // Longer than the popup's whole four seconds, so a payment still scheduled after the scene
    // change would show up as a second credit.
    stepSeconds(5);
    EXPECT_EQ(coins(), before + CookSelevtLevelScene::kSignInCoins);
}

TEST_F(Rewards, TheBackKeyUnderThePopupLeavesAndTheCoinsStay) {
    writeLevels(30, {});
    ASSERT_NE(openLevelSelection(), nullptr);
    const int before = coins();
    tapLayoutButton(Level::kSign.name);
    // The popup is only about 0.2 s old here, and about 0.7 s old when the coins are checked. Its
    // one-second payment can't have come due, so leaving must have paid them.
    runner->backKey();
    stepSeconds(0.5);
    EXPECT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    EXPECT_EQ(coins(), before + CookSelevtLevelScene::kSignInCoins);
}

TEST_F(Rewards, TwoRewardsInQuickSuccessionPayEachItsOwnAmount) {
    writeLevels(30, {});
    ASSERT_NE(openLevelSelection(), nullptr);
    const int before = coins();
    tapLayoutButton(Level::kSign.name);  // 10
    // Arrives while the sign-in popup is still up and unpaid. If both popups read one shared
    // amount when paying, 25 would count twice and give 50 instead of 10 + 25 = 35.
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 25);
    stepSeconds(1.5);
    EXPECT_EQ(coins(), before + 10 + 25);
    EXPECT_EQ(coinLabel(), before + 35);
}

// One way of earning coins from the free-coins dialog. `video` also decides which source the
// settings turn on, and `paid` has to match the coins written there (30 or 70).
struct PaidCase {
    const char* name;
    bool video;
    int button;  // on the free-coins dialog
    int paid;
};

// googletest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's bytes.
void PrintTo(const PaidCase& c, std::ostream* os) {
    *os << c.name;
}

class PaidThroughThePopup : public Rewards, public testing::WithParamInterface<PaidCase> {};

TEST_P(PaidThroughThePopup, AVideoOrTheOfferWallIsCreditedOnce) {
    const PaidCase& c = GetParam();
    // Turns on exactly one source: the video case writes video_ready = true and offer_wall =
    // false, the other case the reverse. SetUp has switched both off, so this has to be loaded
    // after it.
    content.write("settings.conf", "video_ready = " + std::string(c.video ? "true" : "false") +
                                       "\nvideo_reward_coins = 30\nvideo_delay_seconds = 1\n"
                                       "offer_wall = " +
                                       (c.video ? "false" : "true") +
                                       "\noffer_wall_coins = 70\noffer_wall_delay_seconds = 2\n");
    ASSERT_TRUE(CookSettings::getInstance().load(content.path("settings.conf")));
    writeLevels(30, {});
    ASSERT_NE(openLevelSelection(), nullptr);
    const int before = coins();
    tapLayoutButton(Level::kFreeCoins.name);
    auto* offer = dynamic_cast<CookVideoAndOffer*>(running()->getChildByTag(CookVideoAndOffer::kTagInMenus));
    ASSERT_NE(offer, nullptr);
    stepSeconds(0.4);  // it pops in
    tapDialog(offer, c.button);
    EXPECT_EQ(OpJni::commandCount(c.video ? "callVideoPlay" : "callOfferWall"), 1);
    // Covers the source's delay plus the popup's one second: about 2 s for the video and 3 s for
    // the offer wall.
    stepSeconds(4);
    EXPECT_EQ(coins(), before + c.paid);
    EXPECT_EQ(coinLabel(), before + c.paid);
    EXPECT_NE(running()->getChildByTag(CookVideoAndOffer::kTagInMenus), nullptr) << "the dialog stays up";
    stepSeconds(10);
    EXPECT_EQ(coins(), before + c.paid) << "once";
}

INSTANTIATE_TEST_SUITE_P(Ways, PaidThroughThePopup,
                         testing::Values(PaidCase{"Video", true, FreeCoins::kFree.tag, 30},
                                         PaidCase{"OfferWall", false, FreeCoins::kOffer.tag, 70}),
                         [](const testing::TestParamInfo<PaidCase>& info) {
                             // Becomes the last part of the test's name, so it must be unique
                             // within the suite and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(Rewards, AVideoPaidDuringALevelIsCreditedThroughThePopupOverTheLevel) {
    writeLevels(30, {1});
    PlayLevel play;
    play.board = oneLineBoard();
    play.target = "100000";
    ASSERT_TRUE(buildAndStart(play));
    const int before = coins();
    // Called directly, so the video settings, off since SetUp, play no part.
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 15);
    stepSeconds(1.1);
    EXPECT_EQ(coins(), before + 15);
    // countOnScene looks only at direct children of the running scene, so the popup must hang on
    // the level's own scene. At 1.1 s it has paid but not yet gone.
    EXPECT_EQ(countOnScene<CookRewardLayer>(), 1);
}

// --- the reward of a tenth level ---

struct PrizeCase {
    const char* name;
    int level;
    const char* key;  // what grows
    int amount;
};

void PrintTo(const PrizeCase& c, std::ostream* os) {
    *os << c.name;
}

class TenthLevelReward : public Rewards, public testing::WithParamInterface<PrizeCase> {};

TEST_P(TenthLevelReward, IsShownGivenAndStoredOnceThenLeadsToTheGiftBox) {
    const PrizeCase& c = GetParam();
    writeLevels(50, {c.level});
    // For level 20 this unlocks up to 19 and records 10 as the last level rewarded, which leaves
    // the reward of 20 due.
    CookUserData::sharedUserData()->SetUnlockLevel(c.level - 1);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, c.level - 10);
    const int stock = store().getIntegerForKey(c.key, 0);
    ASSERT_NE(openLevelSelection(), nullptr);
    scrollTo(c.level);
    runner->tap(levelButton(c.level));
    // A single frame, so that the reward screen exists but its first second has hardly begun.
    step();
    CooklevelRewardLayer* reward = levelReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->getShade()->isVisible()) << "nothing for a second";
    stepSeconds(1.0);
    EXPECT_TRUE(reward->getShade()->isVisible());
    EXPECT_EQ(reward->getShade()->getOpacity(), CooklevelRewardLayer::kShadeOpacity);
    EXPECT_EQ(count("goldDeduction"), 1);
    EXPECT_EQ(reward->getLayoutRoot(), nullptr) << "the reward shows half a second later";
    // Nothing may be stored before the reward is visible: leaving up to that point must keep it
    // due.
    EXPECT_EQ(store().getIntegerForKey(c.key, 0), stock);
    stepSeconds(0.5);
    ASSERT_TRUE(reward->isShown());
    EXPECT_EQ(store().getIntegerForKey(c.key, 0), stock + c.amount);
    // The prize and the record of it are both in the store once the reward shows; the record is
    // what stops a second payment.
    EXPECT_EQ(store().getIntegerForKey(CookKeys::kReceivedAwardLevel, 0), c.level);
    auto* amount = dynamic_cast<engine::AtlasLabel*>(reward->widget(Reward::kAmount.name));
    ASSERT_NE(amount, nullptr);
    // The label's text starts with a colon, so level 10 reads ":10".
    EXPECT_EQ(amount->getStringValue(), ":" + std::to_string(c.amount));

    tapDialog(reward, Reward::kReceived.name);
    EXPECT_EQ(levelReward(), nullptr);
    ASSERT_NE(giftBox(), nullptr);
    EXPECT_EQ(giftBox()->getLevel(), c.level);
    // Entering the level again goes straight to its gift box, and pays nothing more.
    runner->backKey();
    step();
    ASSERT_EQ(giftBox(), nullptr);
    stepSeconds(0.5);
    // The stored award level now equals this level, so no reward is due and the tap opens the gift
    // box directly.
    runner->tap(levelButton(c.level));
    step();
    EXPECT_EQ(levelReward(), nullptr);
    EXPECT_NE(giftBox(), nullptr);
    EXPECT_EQ(store().getIntegerForKey(c.key, 0), stock + c.amount);
}

// One case for each kind of prize: coins at 10, then a different prop at 20, 30 and 40.
INSTANTIATE_TEST_SUITE_P(
    Levels, TenthLevelReward,
    testing::Values(PrizeCase{"Ten", 10, "USER_GOLD", 10}, PrizeCase{"Twenty", 20, "PRO_1_CONT", 1},
                    PrizeCase{"Thirty", 30, "PRO_2_CONT", 1}, PrizeCase{"Forty", 40, "PRO_3_CONT", 1}),
    [](const testing::TestParamInfo<PrizeCase>& info) { return std::string(info.param.name); });

TEST_F(Rewards, TheLevelRewardsIconIsTheOneItsButtonShowed) {
    // The icons don't follow the prop numbers alphabetically: prop 1 is item a, prop 2 is item c
    // and the remaining one is item b.
    for (int level : {10, 20, 30, 40})
        EXPECT_STREQ(UIUtil::rewardIconOf(level),
                     CooklevelRewardLayer::prizeOf(level).prop == 0   ? "UI/Cookcoins_reward/Cook_coins.png"
                     : CooklevelRewardLayer::prizeOf(level).prop == 1 ? "UI/Cookyitem/Cook_item_a.png"
                     : CooklevelRewardLayer::prizeOf(level).prop == 2 ? "UI/Cookyitem/Cook_item_c.png"
                                                                      : "UI/Cookyitem/Cook_item_b.png")
            << level;
}

TEST_F(Rewards, TwoRewardScreensOfOneLevelPayOnce) {
    writeLevels(30, {20});
    ASSERT_NE(openLevelSelection(20), nullptr);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, 10);
    const int stock = store().getIntegerForKey("PRO_1_CONT", 0);
    // Both screens start while 20 is still due, so a check made only on creation would let both
    // pay. The second has to find the award already recorded when its turn comes.
    running()->addChild(CooklevelRewardLayer::create(), CookSelevtLevelScene::kZBoxes);
    running()->addChild(CooklevelRewardLayer::create(), CookSelevtLevelScene::kZBoxes);
    stepSeconds(2);
    EXPECT_EQ(store().getIntegerForKey("PRO_1_CONT", 0), stock + 1);
}

TEST_F(Rewards, TheBackKeyDuringTheRewardLeavesAndTheRewardWaitsForNextTime) {
    writeLevels(30, {20});
    CookUserData::sharedUserData()->SetUnlockLevel(19);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, 10);
    const int stock = store().getIntegerForKey("PRO_1_CONT", 0);
    ASSERT_NE(openLevelSelection(20), nullptr);
    CookSelevtLevelScene::showGiftOf(20);
    step();
    ASSERT_NE(levelReward(), nullptr);
    runner->backKey();
    // Runs past the 1.5 s at which the reward would have been given, so a timer outliving the
    // screen would be caught. Unlike the coin popup, leaving early pays nothing.
    stepSeconds(2);
    EXPECT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    EXPECT_EQ(store().getIntegerForKey("PRO_1_CONT", 0), stock);
    EXPECT_EQ(store().getIntegerForKey(CookKeys::kReceivedAwardLevel, 0), 10);
    EXPECT_TRUE(CooklevelRewardLayer::isDue(20));
}

TEST_F(Rewards, WithoutItsLayoutTheRewardIsGivenAndATapGoesOnToTheGiftBox) {
    writeLevels(30, {20});
    // Removed before the reward screen opens, so there is no button to find and a tap on the
    // screen has to do instead.
    content.remove(Reward::kFile);
    CookUserData::sharedUserData()->SetUnlockLevel(19);
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, 10);
    ASSERT_NE(openLevelSelection(20), nullptr);
    CookSelevtLevelScene::showGiftOf(20);
    step();
    // This tap comes before the reward is given and must be ignored; moving on now would skip the
    // payment. The same tap works after 1.5 s, once level 20 is recorded.
    runner->tap(engine::Vec2(360, 640));
    step();
    EXPECT_NE(levelReward(), nullptr) << "not before it was given";
    stepSeconds(1.5);
    EXPECT_EQ(store().getIntegerForKey(CookKeys::kReceivedAwardLevel, 0), 20);
    runner->tap(engine::Vec2(360, 640));
    step();
    EXPECT_EQ(levelReward(), nullptr);
    EXPECT_NE(giftBox(), nullptr);
}

}  // namespace
}  // namespace cooktest
