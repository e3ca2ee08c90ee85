// The continue offer of a lost level, touched as a player touches it: its price ladder, paying for
// a continue, a rewarded video paying for one, the two arriving together, and closing it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/play/CookResurrection.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "engine/ui/AtlasLabel.h"
#include "screens/LevelScreensFixture.h"

namespace cooktest {
namespace {

namespace Reborn = CookLayouts::Reborn;

// Shared steps for the continue offer tests. Each helper looks the offer up again through the
// scene, because a successful continue or a close removes the dialog and a pointer kept across
// those steps would dangle.
class ContinueOffer : public LevelScreens {
protected:
    // Loses level 1 (levels 1-3 always offer to continue), with `coins`.
    bool openOffer(int coins, int levelType = 1) {
        // Added to whatever the player already has, and before the loss, so the offer opens with
        // the sum. The exact totals the tests expect rely on a player who starts with no coins.
        CookUserData::sharedUserData()->AddCoins(coins);
        if (!lose(1, levelType)) return false;
        stepSeconds(0.4);  // it pops in
        return offer() != nullptr;
    }
    CookResurrection* offer() const {
        // Null once the offer is gone, which is how the tests tell that it closed.
        return dynamic_cast<CookResurrection*>(scene->getChildByTag(CookGameScene::kTagContinue));
    }
    // Needs the offer up, since offer() is not checked for null. A widget that is no AtlasLabel
    // gives "?", so the comparison fails instead of crashing.
    std::string label(const char* name) const {
        auto* atlas = dynamic_cast<engine::AtlasLabel*>(offer()->widget(name));
        return atlas ? atlas->getStringValue() : "?";
    }
    void pretendVideos(int coins, double delay) {
        content.write("settings.conf", "video_ready = true\nvideo_reward_coins = " + std::to_string(coins) +
                                           "\nvideo_delay_seconds = " + std::to_string(delay) + "\n");
        // A failed assertion returns from this helper only: the failure is recorded, but the
        // calling test runs on.
        ASSERT_TRUE(CookSettings::getInstance().load(content.path("settings.conf")));
    }
    // The default of -1 tells a count that was never written from a stored 0.
    int continues() const { return store().getIntegerForKey(CookKeys::kGameResurrection, -1); }
};

TEST_F(ContinueOffer, OpensOverTheLostLevelWithItsPriceAndTheCoins) {
    ASSERT_TRUE(openOffer(7));
    CookResurrection* shown = offer();
    EXPECT_EQ(shown->getZOrder(), CookGameScene::kZContinue);
    EXPECT_EQ(label(Reborn::kCoinLabel.name), "7");
    EXPECT_EQ(label(Reborn::kPrice.name), "10");
    EXPECT_FALSE(shown->isButtonEnabled(Reborn::kBuy.tag)) << "7 coins do not pay 10";
    EXPECT_FALSE(shown->isButtonEnabled(Reborn::kCoins.tag));
    EXPECT_FALSE(shown->isButtonEnabled(Reborn::kFree.tag)) << "no video";
    EXPECT_FALSE(shown->isButtonEnabled(Reborn::kOffer.tag));
    EXPECT_FALSE(shown->widget(Reborn::kPlus.name)->isVisible());
    EXPECT_TRUE(shown->widget(Reborn::kMoves.name)->isVisible());
    EXPECT_FALSE(shown->widget(Reborn::kTime.name)->isVisible());
}

TEST_F(ContinueOffer, OnATimeLevelItOffersSeconds) {
    ASSERT_TRUE(openOffer(10, 2));
    EXPECT_FALSE(offer()->widget(Reborn::kMoves.name)->isVisible());
    EXPECT_TRUE(offer()->widget(Reborn::kTime.name)->isVisible());
    press(CookGameScene::kTagContinue, Reborn::kBuy.tag);
    // press() steps only half a second after the release, so less than one of the five granted
    // seconds can have run off.
    EXPECT_EQ(layer->getSecondsLeft(), 5);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 0);
    EXPECT_TRUE(store().getBoolForKey(CookKeys::kCanWatchVideo, false));
}

struct PriceCase {
    int continuesUsed;  // "GAME_RESURRECTION"
    int coins;
    int price;
    bool canPay;
};

class PriceLadder : public ContinueOffer, public testing::WithParamInterface<PriceCase> {};

TEST_P(PriceLadder, RisesWithTheContinuesUsedAndThePayButtonFollowsTheCoins) {
    const PriceCase& c = GetParam();
    ASSERT_TRUE(openOffer(c.coins));
    // The coins and the count change meanwhile (a reward comes in): the offer follows.
    store().setIntegerForKey(CookKeys::kGameResurrection, c.continuesUsed);
    // The count was written straight to the store, behind the offer's back; this call makes the
    // open offer work out its price and pay button again.
    layer->refreshGold();
    EXPECT_EQ(label(Reborn::kPrice.name), std::to_string(c.price));
    EXPECT_EQ(offer()->isButtonEnabled(Reborn::kBuy.tag), c.canPay);
}

// The price is 10 for the first two continues, then 15, then 20, and falls back to 10 at a count
// of 4. The coins sit on the price or one below it: with 2 used, 15 coins pay and 14 do not.
INSTANTIATE_TEST_SUITE_P(Cases, PriceLadder,
                         testing::Values(PriceCase{0, 10, 10, true}, PriceCase{1, 9, 10, false},
                                         PriceCase{2, 15, 15, true}, PriceCase{2, 14, 15, false},
                                         PriceCase{3, 20, 20, true}, PriceCase{3, 19, 20, false},
                                         PriceCase{4, 10, 10, true}));

TEST_F(ContinueOffer, ExactlyTenCoinsPayForThreeMoreMovesAndPlayGoesOn) {
    ASSERT_TRUE(openOffer(10));
    ASSERT_TRUE(offer()->isButtonEnabled(Reborn::kBuy.tag));
    // Taken before the press, so that clicks played on the way to the offer do not count.
    const int clicks = count("btnClick");
    press(CookGameScene::kTagContinue, Reborn::kBuy.tag);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 0);
    EXPECT_EQ(layer->getMovesLeft(), 3);
    EXPECT_FALSE(lost());
    EXPECT_FALSE(scene->isPaused());
    EXPECT_EQ(CookUserData::sharedUserData()->GetValueByKey(CookKeys::kEndGameState, "0"), 1);
    EXPECT_EQ(count("btnClick"), clicks + 2) << "the button's click and the continue's";
}

TEST_F(ContinueOffer, OneContinuePerAttempt) {
    // A time level: the clock runs out again five seconds after the continue.
    ASSERT_TRUE(openOffer(10, 2));
    press(CookGameScene::kTagContinue, Reborn::kBuy.tag);
    ASSERT_FALSE(lost());
    // Ten seconds is twice the time granted; the wait ends as soon as the level is lost.
    ASSERT_TRUE(until([&] { return lost(); }, 10));
    stepSeconds(0.1);
    EXPECT_FALSE(up(CookGameScene::kTagContinue));
    EXPECT_TRUE(up(CookGameScene::kTagLose));
}

TEST_F(ContinueOffer, ClosingItOpensTheLoseScreen) {
    ASSERT_TRUE(openOffer(50));
    press(CookGameScene::kTagContinue, Reborn::kClose.tag);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(up(CookGameScene::kTagLose));
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 50);
}

TEST_F(ContinueOffer, AVideoThatPaysContinuesOneSecondLaterWithoutTouchingTheCoins) {
    pretendVideos(20, 0.5);
    ASSERT_TRUE(openOffer(3));
    ASSERT_TRUE(offer()->isButtonEnabled(Reborn::kFree.tag));
    // A bare tap instead of press(), whose half second of stepping would skip past the moments
    // checked here. The checks fall about 0.2, 0.7, 1.5 and 1.8 seconds after the tap: the payout
    // lies between the first two, the continue between the last two.
    runner->tap(offer()->buttonCenter(Reborn::kFree.tag));
    stepSeconds(0.2);
    EXPECT_TRUE(OpJni::isVideoPlaying());
    EXPECT_NE(offer(), nullptr) << "the offer waits for the video";
    stepSeconds(0.5);  // the video pays
    EXPECT_FALSE(OpJni::isVideoPlaying());
    EXPECT_NE(offer(), nullptr);
    stepSeconds(0.8);
    EXPECT_NE(offer(), nullptr) << "one second after the payout";
    stepSeconds(0.3);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(layer->getMovesLeft(), 3);
    // Still 3 and not 23: the reward of 20 is used up by the continue.
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 3);
    EXPECT_EQ(OpJni::_coinsReward, 0) << "the video paid with the continue";
    EXPECT_EQ(continues(), 1);
}

// A payment and a video reward arriving together grant one continue and charge at most once.
struct RaceCase {
    const char* name;
    bool videoFirst;
    int coinsAfter;
};

// Has to stay in the namespace of RaceCase, where gtest finds it by argument-dependent lookup;
// otherwise failures print the raw bytes of the struct.
void PrintTo(const RaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PaymentAndVideo : public ContinueOffer, public testing::WithParamInterface<RaceCase> {};

TEST_P(PaymentAndVideo, GrantOneContinueAndChargeAtMostOnce) {
    const RaceCase& c = GetParam();
    pretendVideos(20, 0.5);
    ASSERT_TRUE(openOffer(10));
    if (c.videoFirst) {
        // Calls the native callback directly, with no Java environment, so the test picks the
        // frame of the payout instead of waiting out the video's delay.
        Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 20);
        // One frame only, far less than the second between a payout and its continue, so the offer
        // is still there to be tapped.
        step();
        runner->tap(offer()->buttonCenter(Reborn::kBuy.tag));
    } else {
        // The pay button pressed; the video pays while the offer pops out.
        runner->tap(offer()->buttonCenter(Reborn::kBuy.tag));
        stepSeconds(0.2);
        ASSERT_NE(offer(), nullptr);
        Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 20);
    }
    // Long enough for both grants to land if both went through; two would show as 6 moves.
    stepSeconds(3);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(layer->getMovesLeft(), 3) << "one continue";
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), c.coinsAfter);
    EXPECT_FALSE(up(CookGameScene::kTagLose));
    EXPECT_FALSE(lost());
}

// Both orders keep all 10 coins: the video settles the continue even when the pay button was
// pressed first.
INSTANTIATE_TEST_SUITE_P(Orders, PaymentAndVideo,
                         testing::Values(RaceCase{"VideoThenPayment", true, 10},
                                         RaceCase{"PaymentThenVideo", false, 10}),
                         [](const testing::TestParamInfo<RaceCase>& info) {
                             // gtest accepts only letters, digits and underscores here, and each
                             // name must be unique.
                             return std::string(info.param.name);
                         });

TEST_F(ContinueOffer, AVideoThatPaysAfterTheOfferClosedIsNoContinue) {
    // The two-second delay outlasts the 0.7 seconds before the close, and the two seconds stepped
    // after it carry the test past the payout.
    pretendVideos(20, 2);
    ASSERT_TRUE(openOffer(0));
    runner->tap(offer()->buttonCenter(Reborn::kFree.tag));
    stepSeconds(0.7);
    // Closed before the video pays: the lose screen stays, the coins become the pending reward.
    runner->tap(offer()->buttonCenter(Reborn::kClose.tag));
    stepSeconds(2);
    EXPECT_TRUE(up(CookGameScene::kTagLose));
    EXPECT_TRUE(lost());
    EXPECT_EQ(OpJni::_coinsReward, 20);
}

TEST_F(ContinueOffer, CoinsSpentElsewhereBeforeThePaymentLeaveTheOfferOpen) {
    ASSERT_TRUE(openOffer(10));
    // Tapped without press(), which would step through the whole pop-out and let the payment
    // finish before the coins are spent.
    runner->tap(offer()->buttonCenter(Reborn::kBuy.tag));
    // Gone while the offer pops out.
    ASSERT_TRUE(CookUserData::sharedUserData()->SpendCoins(5));
    stepSeconds(1);
    // The coins are checked again when the payment is taken: 5 no longer cover 10, so nothing is
    // charged and the offer stays, its pay button off.
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->GetCoins(), 5);
    EXPECT_FALSE(offer()->isButtonEnabled(Reborn::kBuy.tag));
    press(CookGameScene::kTagContinue, Reborn::kClose.tag);
    EXPECT_TRUE(up(CookGameScene::kTagLose));
}

}  // namespace
}  // namespace cooktest
