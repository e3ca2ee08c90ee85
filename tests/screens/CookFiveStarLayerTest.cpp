// The rating prompt: when a won or a lost level asks for it, and what each answer does in each of
// the two situations, touched as a player touches it.
#include <gtest/gtest.h>

#include <string>

#include "Classes/screens/CookFiveStarLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "screens/LevelScreensFixture.h"

namespace cooktest {
namespace {

namespace Rate = CookLayouts::Rate;

// Fixture for the tests here: it reads the stored rating threshold and finds the prompt by its
// tag, on top of the level helpers it inherits.
class RatingPrompt : public LevelScreens {
protected:
    // Reads with the default value, so a test that never stores a threshold still gets the number
    // a new player starts from.
    int threshold() const {
        return store().getIntegerForKey(CookKeys::kHaveRateLevel, CookKeys::kHaveRateLevelDefault);
    }
    CookDialogLayer* prompt() const { return dialog(CookGameScene::kTagRating); }
};

// One way a level can end: the first fields set up the save and the phone, and the last names the
// screen expected to follow.
struct AskCase {
    const char* name;
    bool won;
    int level;
    int threshold;  // "HAVE_RATE_LEVEL"
    bool rated;     // "HAVE_RATE"
    bool video;     // a video is ready
    int opens;      // the screen the end of the level opens
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const AskCase& c, std::ostream* os) {
    *os << c.name;
}

class WhenItAsks : public RatingPrompt, public testing::WithParamInterface<AskCase> {};

TEST_P(WhenItAsks, WinsFromTheThresholdOnAndLossesWithoutAVideoUntilThePlayerHasRated) {
    const AskCase& c = GetParam();
    // The save and the video flag must be in place before win() or lose(), since the end of the
    // level picks the screen from them.
    store().setIntegerForKey(CookKeys::kHaveRateLevel, c.threshold);
    store().setBoolForKey(CookKeys::kHaveRate, c.rated);
    CookSettings::getInstance().setVideoReady(c.video);
    ASSERT_TRUE(c.won ? win(c.level) : lose(c.level));
    step();
    // Checks all four possible screens, so a row fails when the expected one is missing and also
    // when a second one is up beside it.
    for (int tag : {CookGameScene::kTagWin, CookGameScene::kTagRating, CookGameScene::kTagContinue,
                    CookGameScene::kTagLose})
        EXPECT_EQ(up(tag), tag == c.opens) << "screen " << tag;
    if (c.opens == CookGameScene::kTagRating) {
        EXPECT_EQ(prompt()->getZOrder(), CookGameScene::kZResult);
        EXPECT_EQ(store().getBoolForKey(CookKeys::kIsFuhuo, !c.won), !c.won);
        // The two texts exclude each other: the continue text belongs to a loss, the rate text to
        // a win.
        EXPECT_EQ(prompt()->widget(Rate::kContinueText.name)->isVisible(), !c.won);
        EXPECT_EQ(prompt()->widget(Rate::kRateText.name)->isVisible(), c.won);
        EXPECT_FALSE(logged("win_level", std::to_string(c.level))) << "the win screen comes after";
    }
}

// The threshold counts for wins alone: with 6 stored, a win of level 5 goes to the win screen and
// a win of 6 asks, yet a loss of level 4 asks although 4 is below 6. A loss of level 3 is too
// early and gets the continue screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhenItAsks,
    testing::Values(AskCase{"WinBelowTheThreshold", true, 5, 6, false, false, CookGameScene::kTagWin},
                    AskCase{"WinAtTheThreshold", true, 6, 6, false, false, CookGameScene::kTagRating},
                    AskCase{"WinAboveTheThreshold", true, 8, 6, false, false, CookGameScene::kTagRating},
                    AskCase{"WinAfterRating", true, 8, 16, true, false, CookGameScene::kTagWin},
                    AskCase{"WinBelowARaisedThreshold", true, 10, 11, false, false, CookGameScene::kTagWin},
                    AskCase{"LossOfLevelThree", false, 3, 6, false, false, CookGameScene::kTagContinue},
                    AskCase{"LossOfLevelFourWithoutAVideo", false, 4, 6, false, false,
                            CookGameScene::kTagRating},
                    AskCase{"LossAfterRating", false, 4, 16, true, false, CookGameScene::kTagContinue}),
    [](const testing::TestParamInfo<AskCase>& info) { return std::string(info.param.name); });

TEST_F(RatingPrompt, AfterAWinClosingRaisesTheThresholdByFiveAndShowsTheWinScreen) {
    ASSERT_TRUE(win(6));
    ASSERT_NE(prompt(), nullptr);
    press(CookGameScene::kTagRating, Rate::kClose.tag);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(up(CookGameScene::kTagWin));
    EXPECT_TRUE(logged("win_level", "6"));
    // The threshold starts at 6 and closing adds five, so a win of level 10 would not ask and one
    // of level 11 would.
    EXPECT_EQ(threshold(), 11);
    EXPECT_FALSE(store().getBoolForKey(CookKeys::kHaveRate, false));
}

TEST_F(RatingPrompt, AfterAWinRatingOpensTheStoreAndShowsTheWinScreenASecondLater) {
    ASSERT_TRUE(win(6));
    ASSERT_NE(prompt(), nullptr);
    stepSeconds(0.4);
    runner->tap(prompt()->buttonCenter(Rate::kRate.tag));
    // The tap's action waits 0.1 s for the button to scale back; the other 0.9 s stop just short
    // of the full second the prompt stays up.
    stepSeconds(0.1 + 0.9);
    // The rating is stored at the press, before the wait for the win screen is over.
    EXPECT_TRUE(store().getBoolForKey(CookKeys::kHaveRate, false));
    // Rating adds ten to the starting 6, twice what closing adds.
    EXPECT_EQ(threshold(), 16);
    EXPECT_NE(prompt(), nullptr) << "the store page is in front for a second";
    EXPECT_FALSE(up(CookGameScene::kTagWin));
    // A press meanwhile is no second answer.
    runner->tap(prompt()->buttonCenter(Rate::kClose.tag));
    stepSeconds(0.3);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(up(CookGameScene::kTagWin));
    // Closing adds five, so a second answer taken during the wait would have left 21.
    EXPECT_EQ(threshold(), 16);
}

TEST_F(RatingPrompt, AfterALossRatingGrantsAContinueAndASecondLossEndsOnTheLoseScreen) {
    // A time level: the clock runs out again after the continue's five seconds.
    ASSERT_TRUE(lose(4, 2));
    ASSERT_NE(prompt(), nullptr);
    stepSeconds(0.4);
    runner->tap(prompt()->buttonCenter(Rate::kRate.tag));
    stepSeconds(0.5);
    EXPECT_TRUE(lost()) << "not before the store page has been in front for a second";
    // Now 1.2 s after the tap, past the 0.1 s scale-back and the one second wait, so the continue
    // has been granted.
    stepSeconds(0.7);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_FALSE(lost());
    EXPECT_EQ(layer->getSecondsLeft(), 5);
    // The default of -1 makes a key that was never written fail the check.
    EXPECT_EQ(store().getIntegerForKey(CookKeys::kGameResurrection, -1), 1);
    EXPECT_EQ(threshold(), 16);
    // The limit of ten leaves room for the five seconds just granted to run out.
    ASSERT_TRUE(until([&] { return lost(); }, 10));
    stepSeconds(0.1);
    EXPECT_TRUE(up(CookGameScene::kTagLose));
    // The player has rated by now, so the second loss does not ask again.
    EXPECT_FALSE(up(CookGameScene::kTagRating));
}

TEST_F(RatingPrompt, AfterALossClosingOpensTheLoseScreenInTheLevel) {
    ASSERT_TRUE(lose(4));
    ASSERT_NE(prompt(), nullptr);
    press(CookGameScene::kTagRating, Rate::kClose.tag);
    EXPECT_EQ(prompt(), nullptr);
    ASSERT_TRUE(up(CookGameScene::kTagLose));
    // The lose screen hangs on the same game scene, so the level has not been replaced.
    EXPECT_EQ(dialog(CookGameScene::kTagLose)->getParent(), scene);
    EXPECT_EQ(threshold(), 11);
    // Closing grants no continue, unlike rating after a loss.
    EXPECT_TRUE(lost());
}

TEST_F(RatingPrompt, TheBackKeyDoesNothingWhileItIsUp) {
    ASSERT_TRUE(win(6));
    ASSERT_NE(prompt(), nullptr);
    runner->backKey();
    stepSeconds(1);
    EXPECT_NE(prompt(), nullptr);
    // The key must not fall through to the level underneath and open its pause screen.
    EXPECT_FALSE(up(CookGameScene::kTagPause));
}

}  // namespace
}  // namespace cooktest
