// The loading screen between the menus and a level: where its two navigation flags lead, what it
// reports, and that nothing gets through it; and the whole way from the end of a level to the next.
#include <gtest/gtest.h>

#include <string>

#include "Classes/screens/CookNavigation.h"
#include "screens/JourneyFixture.h"

namespace cooktest {
namespace {

using Loading = Journey;

struct FlagsCase {
    const char* name;
    int level;
    bool intoLevel, gift;  // isShowGameOrLevel, isShowGiftLayer
    bool playsTheLevel;    // or level selection
};

void PrintTo(const FlagsCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingFlags : public Loading, public testing::WithParamInterface<FlagsCase> {};

TEST_P(LoadingFlags, LeadAfterASecondAndAHalfIntoTheLevelOrToLevelSelection) {
    const FlagsCase& c = GetParam();
    writeLevels(30, {c.level});
    CookUserData::sharedUserData()->currentLevel = c.level;
    CookConfigData::isShowGameOrLevel = c.intoLevel;
    CookConfigData::isShowGiftLayer = c.gift;
    runner->run(CookNavigation::loadingScene());
    step();
    EXPECT_EQ(runner->audio().currentMusic(), "sounds/bgm1.ogg");
    stepSeconds(1.45);
    EXPECT_TRUE(loadingUp()) << "still loading";
    stepSeconds(0.1);
    EXPECT_FALSE(loadingUp());
    EXPECT_EQ(levelShown(), c.playsTheLevel ? c.level : 0);
    EXPECT_EQ(levelSelection() != nullptr, !c.playsTheLevel);
    // The level start is reported for a level that starts; the phone side hears of it from 6 on.
    EXPECT_EQ(logged("startLevel", "\"" + std::to_string(c.level) + "\""), c.playsTheLevel ? 1 : 0);
    EXPECT_EQ(OpJni::commandCount("setLevel"), c.playsTheLevel && c.level > 5 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, LoadingFlags,
                         testing::Values(FlagsCase{"PickedLevelThree", 3, true, false, true},
                                         FlagsCase{"NextToLevelFour", 4, false, true, true},
                                         FlagsCase{"MenuFromLevelFour", 4, false, false, false},
                                         FlagsCase{"GiftBoxPlayOfLevelNine", 9, true, false, true},
                                         FlagsCase{"NextToLevelNine", 9, false, true, false},
                                         FlagsCase{"MenuFromLevelNine", 9, false, false, false}),
                         [](const testing::TestParamInfo<FlagsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Loading, TakesEveryTouchAndTheBackKeyWhileItRuns) {
    writeLevels(30, {3});
    CookUserData::sharedUserData()->currentLevel = 3;
    runner->run(CookNavigation::loadingScene());
    step();
    runner->tap(engine::Vec2(360, 640));
    runner->backKey();
    ASSERT_TRUE(passLoadingScreen());
    EXPECT_EQ(levelShown(), 3);
    step(2);
    EXPECT_EQ(runner->find({CookGameScene::kTag, CookGameScene::kTagPause}), nullptr);
}

// --- from the end of a level to what comes next ---

struct NextCase {
    const char* name;
    int level, rewarded;
    int plays;          // the level that starts next; 0: level selection
    const char* opens;  // on level selection: "gift box" or "reward"
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name;
}

class AfterAWin : public Loading, public testing::WithParamInterface<NextCase> {};

TEST_P(AfterAWin, NextGoesThroughTheLoadingScreenToTheNextLevelOrItsBox) {
    const NextCase& c = GetParam();
    writeLevels(30, {c.level + 1});
    store().setIntegerForKey(CookKeys::kReceivedAwardLevel, c.rewarded);
    // No rating prompt before the win screen.
    store().setIntegerForKey(CookKeys::kHaveRateLevel, 100);
    levelNumber = c.level;
    PlayLevel play;
    play.board = oneLineBoard();
    play.condition = 1;
    play.target = "30";
    ASSERT_TRUE(buildAndStart(play));
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return dialog(CookGameScene::kTagWin) != nullptr; }, 30));
    stepSeconds(0.4);
    const engine::Vec2 next = dialog(CookGameScene::kTagWin)->buttonCenter(CookLayouts::Win::kNext.tag);
    scene = nullptr, board = nullptr, layer = nullptr;
    runner->tap(next);
    stepSeconds(0.6);
    ASSERT_TRUE(loadingUp());
    ASSERT_TRUE(passLoadingScreen());
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, c.level + 1);
    EXPECT_EQ(levelShown(), c.plays);
    if (c.plays) return;
    ASSERT_NE(levelSelection(), nullptr);
    stepSeconds(0.3);
    const std::string opens = c.opens;
    EXPECT_EQ(giftBox() != nullptr, opens == "gift box");
    EXPECT_EQ(levelReward() != nullptr, opens == "reward");
}

INSTANTIATE_TEST_SUITE_P(Levels, AfterAWin,
                         testing::Values(NextCase{"AfterThree", 3, 0, 4, ""},
                                         NextCase{"AfterFour", 4, 0, 5, ""},
                                         NextCase{"AfterTwelve", 12, 10, 0, "gift box"},
                                         NextCase{"AfterNineteen", 19, 10, 0, "reward"},
                                         NextCase{"AfterNineteenRewarded", 19, 20, 0, "gift box"}),
                         [](const testing::TestParamInfo<NextCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cooktest
