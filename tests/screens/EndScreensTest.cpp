// The win, lose and pause screens over a level, reached by playing and touched as a player touches
// them: what they show and play, where each button leads (the navigation flags, the level, the
// music) and the press rules.
#include <gtest/gtest.h>

#include <string>

#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookLevelErrorLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookLoseLayer.h"
#include "Classes/screens/CookWinLayer.h"
#include "Classes/screens/CooklibaoLayer.h"
#include "Classes/screens/CooksuspendLayer.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/CheckBox.h"
#include "screens/LevelScreensFixture.h"

namespace cooktest {
namespace {

namespace Win = CookLayouts::Win;
namespace Lose = CookLayouts::Lose;
namespace Paused = CookLayouts::Paused;

// Brings up the end screens through real play and finds them by tag on the level scene. The reach
// helpers return false as soon as a step fails, so tests assert on them before using dialog(). A
// test that leaves the level sets scene, board and layer to null first, because they point into a
// scene that goes away with the change.
class EndScreens : public LevelScreens {
protected:
    // Through the loss of level `number` and the continue offer turned down.
    bool reachLoseScreen(int number = 1) {
        // The lost level stops at the continue offer; the lose screen comes up only after that
        // offer is closed.
        if (!lose(number)) return false;
        press(CookGameScene::kTagContinue, CookLayouts::Reborn::kClose.tag);
        return up(CookGameScene::kTagLose);
    }
    bool reachPause() {
        levelNumber = 1;
        // One move scores 30, so a target of 100000 keeps the level from being won and it is still
        // running when the back key opens the pause screen.
        if (!buildAndStart(oneMove("100000"))) return false;
        runner->backKey();
        step();
        return up(CookGameScene::kTagPause);
    }
    // A missing widget, or one that is no atlas label, gives "?", so the comparison in the test
    // fails with a readable value instead of reading through null. The screen itself must not be
    // null.
    std::string label(CookDialogLayer* screen, const char* name) const {
        auto* atlas = dynamic_cast<engine::AtlasLabel*>(screen->widget(name));
        return atlas ? atlas->getStringValue() : "?";
    }
};

// --- the win screen ---

struct StarsCase {
    const char* name;
    // TwoStars lights its second star at 100 although the move alone scores 30, so more than that
    // move counts by the time the stars are set. ThreeStars puts its last threshold at 30, which
    // the move reaches by itself.
    int s1, s2, s3;  // the level's star scores; one move scores 30
    int stars;
};

void PrintTo(const StarsCase& c, std::ostream* os) {
    *os << c.name;
}

class WinStars : public EndScreens, public testing::WithParamInterface<StarsCase> {};

TEST_P(WinStars, LightTheStarsOfThePlayOneAfterAnotherOnceTheScreenHasPoppedIn) {
    const StarsCase& c = GetParam();
    levelNumber = 1;
    PlayLevel play = oneMove("30");
    // The star scores go in before buildAndStart(), which builds the level from this description.
    play.s1 = c.s1, play.s2 = c.s2, play.s3 = c.s3;
    ASSERT_TRUE(buildAndStart(play));
    // The single move of this board; it reaches the target of 30 and wins the level.
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return up(CookGameScene::kTagWin); }, 30));
    CookDialogLayer* win = dialog(CookGameScene::kTagWin);
    EXPECT_EQ(win->getZOrder(), CookGameScene::kZResult);
    // The stars are already stored when the screen appears, before any of them lights up.
    EXPECT_EQ(CookUserData::sharedUserData()->GetLevelStarNum(1), c.stars);
    EXPECT_EQ(label(win, Win::kLevel.name), "1");
    EXPECT_EQ(count("win"), 1);
    EXPECT_TRUE(runner->audio().isMusicPaused());
    // The quotes are part of the expected text: finishLevel carries the level as a string,
    // win_level as a bare number.
    EXPECT_TRUE(logged("finishLevel", "\"1\""));
    EXPECT_TRUE(logged("win_level", "1"));

    // "Add" takes 0.35 s; the stars follow at 0.01, 0.51 and 1.01 s.
    stepSeconds(0.35 + 0.1);
    EXPECT_EQ(count("ui_winstar1"), c.stars >= 1 ? 1 : 0);
    EXPECT_EQ(count("ui_winstar2"), 0);
    stepSeconds(0.5);
    EXPECT_EQ(count("ui_winstar2"), c.stars >= 2 ? 1 : 0);
    EXPECT_EQ(count("ui_winstar3"), 0);
    stepSeconds(0.5);
    EXPECT_EQ(count("ui_winstar3"), c.stars >= 3 ? 1 : 0);
    for (int star = 1; star <= 3; ++star)
        EXPECT_EQ(win->widget(Win::kStars[star - 1].name)->isVisible(), star <= c.stars) << "star " << star;
    // After "star" (1.4 s) the stars are full size and "on" turns the light for as long as the
    // screen is up.
    stepSeconds(1.0);
    for (int star = 1; star <= c.stars; ++star)
        EXPECT_FLOAT_EQ(win->widget(Win::kStars[star - 1].name)->getScale(), 1.0f) << "star " << star;
}

INSTANTIATE_TEST_SUITE_P(
    Plays, WinStars,
    testing::Values(StarsCase{"NoStar", 1000, 2000, 3000, 0}, StarsCase{"OneStar", 40, 2000, 3000, 1},
                    StarsCase{"TwoStars", 20, 100, 3000, 2}, StarsCase{"ThreeStars", 5, 10, 30, 3}),
    [](const testing::TestParamInfo<StarsCase>& info) { return std::string(info.param.name); });

TEST_F(EndScreens, EachStarEffectStandsOnItsStarTurnedLikeItAndGoesWhenItEnds) {
    levelNumber = 1;
    PlayLevel play = oneMove("30");
    // Thresholds as in the ThreeStars case, so that all three effects play.
    play.s1 = 5, play.s2 = 10, play.s3 = 30;
    ASSERT_TRUE(buildAndStart(play));
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return up(CookGameScene::kTagWin); }, 30));
    CookDialogLayer* win = dialog(CookGameScene::kTagWin);
    // Each effect as it first shows: where it stands, how it is turned, its z-order.
    struct Seen {
        engine::Node* node;
        engine::Vec2 at;
        float rotation;
        int z;
    };
    std::vector<Seen> effects;
    // Two seconds at 60 frames each, enough to go past the last star at 1.36 s. Looking after
    // every frame catches an effect before it has ended.
    for (int frame = 0; frame < 2 * 60; ++frame) {
        step();
        for (engine::Node* child : win->getChildren()) {
            if (!dynamic_cast<MyArmature*>(child)) continue;
            bool known = false;
            // (a finished effect's memory may serve the next one: the turn tells them apart)
            for (const Seen& e : effects)
                known = known || (e.node == child && e.rotation == child->getRotation());
            if (!known)
                effects.push_back({child, child->getPosition(), child->getRotation(), child->getZOrder()});
        }
    }
    // Has to stop the test on a wrong count, because the loop below indexes three entries.
    ASSERT_EQ(effects.size(), 3u);
    // In star order, which is also the order in which the effects were seen.
    const float turns[3] = {-15, 0, 15};
    for (int i = 0; i < 3; ++i) {
        engine::Widget* star = win->widget(Win::kStars[i].name);
        // The star's position is relative to its parent in the layout, while the effect is a
        // direct child of the screen, so the star is converted to world space before the two are
        // compared.
        const engine::Vec2 at = star->getParent()->convertToWorldSpace(star->getPosition());
        EXPECT_NEAR(effects[i].at.x, at.x, 0.5f) << "star " << i + 1;
        EXPECT_NEAR(effects[i].at.y, at.y, 0.5f) << "star " << i + 1;
        EXPECT_FLOAT_EQ(effects[i].rotation, turns[i]);
        EXPECT_EQ(effects[i].z, CookWinLayer::kZStarEffect);
    }
    // Finished effects must remove themselves; none may remain as a child of the screen.
    stepSeconds(3);
    for (engine::Node* child : win->getChildren()) EXPECT_EQ(dynamic_cast<MyArmature*>(child), nullptr);
}

// --- where the buttons lead ---

enum class From { Win, Lose, Pause };

// One way out of a screen and what it must leave behind. The "next" and "retry" buttons set the
// gift flag, the menu buttons clear both flags, and the loading screen decides from these and the
// level where to go.
struct LeaveCase {
    const char* name;
    From from;
    int level;  // the level played
    int button;
    int levels;  // "max_level"
    bool gift, intoLevel;
    int levelAfter;  // currentLevel afterwards
    int shown;       // the level the next scene plays; 0: the menus
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class Leaving : public EndScreens, public testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, SetsTheNavigationFlagsAndGoesThroughTheLoadingScreen) {
    const LeaveCase& c = GetParam();
    tables.config = "key,value,number\nspeed,7,\nmax_level," + std::to_string(c.levels) + ",\n";
    // No rating prompt before the win screen.
    store().setIntegerForKey(CookKeys::kHaveRateLevel, 100);
    // Holds the tag of the screen reached, so the steps after the switch are the same for all
    // three.
    int screen = 0;
    switch (c.from) {
        case From::Win:
            ASSERT_TRUE(win(c.level));
            screen = CookGameScene::kTagWin;
            break;
        case From::Lose:
            ASSERT_TRUE(reachLoseScreen(c.level));
            screen = CookGameScene::kTagLose;
            break;
        case From::Pause:
            // reachPause() plays level 1 whatever the case says, so a pause case has to name level
            // 1.
            ASSERT_TRUE(reachPause());
            screen = CookGameScene::kTagPause;
            break;
    }
    // The screen may come up some time after the level has been decided, so wait for it before
    // pressing.
    ASSERT_TRUE(until([&] { return up(screen); }, 30));
    // The way on may start the following level, which needs content of its own.
    alsoLevel(c.level + 1);
    // Taken just before leaving, so that clicks made on the way to the screen do not count.
    const int clicks = count("btnClick");
    ASSERT_TRUE(leaveBy(screen, c.button));
    EXPECT_EQ(CookConfigData::isShowGiftLayer, c.gift);
    EXPECT_EQ(CookConfigData::isShowGameOrLevel, c.intoLevel);
    EXPECT_EQ(levelShown(), c.shown);
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, c.levelAfter);
    if (c.shown == 0) {
        EXPECT_NE(levelSelection(), nullptr) << "level selection is up";
        // From level 6 on, the way on passes through the level's gift box.
        stepSeconds(0.3);
        // After level 7 the next level is 8, above 5, so its box opens. The menu buttons leave the
        // gift flag false and no box may appear.
        EXPECT_EQ(running()->getChildByTag(CooklibaoLayer::kTag) != nullptr, c.gift && c.levelAfter > 5);
    }
    EXPECT_GE(count("btnClick"), clicks + 1);
    // A loss is stored as 2; winning and leaving from the pause screen both give 1.
    EXPECT_EQ(CookUserData::sharedUserData()->GetValueByKey(CookKeys::kEndGameState, "0"),
              c.from == From::Lose ? 2 : 1);
    step();
    // The menus' music, or the level's once it is up.
    EXPECT_EQ(musicPlaying(), c.shown > 0 ? "sounds/bgm2.ogg" : "sounds/bgm1.ogg");
}

// On the last level there is nothing to go on to: with "max_level" 1, Next keeps the current level
// at 1 and plays it again. From level 7 Next moves to 8 but shows 0, because the player first
// lands on level selection with the gift box.
INSTANTIATE_TEST_SUITE_P(
    Buttons, Leaving,
    testing::Values(LeaveCase{"WinNext", From::Win, 1, Win::kNext.tag, 30, true, false, 2, 2},
                    LeaveCase{"WinNextOnTheLastLevel", From::Win, 1, Win::kNext.tag, 1, true, false, 1, 1},
                    LeaveCase{"WinNextFromLevelSeven", From::Win, 7, Win::kNext.tag, 30, true, false, 8, 0},
                    LeaveCase{"WinMenu", From::Win, 1, Win::kMenu.tag, 30, false, false, 1, 0},
                    LeaveCase{"LoseRetry", From::Lose, 1, Lose::kRestart.tag, 30, true, false, 1, 1},
                    LeaveCase{"LoseMenu", From::Lose, 1, Lose::kMenu.tag, 30, false, false, 1, 0},
                    LeaveCase{"PauseRestart", From::Pause, 1, Paused::kRestart.tag, 30, true, false, 1, 1},
                    LeaveCase{"PauseMenu", From::Pause, 1, Paused::kMenu.tag, 30, false, false, 1, 0}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// Two taps on different buttons of one screen. The first decides the outcome, and the gap chooses
// whether the second falls into the press animation or later.
struct QuickCase {
    const char* name;
    From from;
    int first, second;
    int gapFrames;  // between the two taps
    int shown;      // where the first one leads; -1: the level resumes
};

void PrintTo(const QuickCase& c, std::ostream* os) {
    *os << c.name;
}

class QuickPresses : public EndScreens, public testing::WithParamInterface<QuickCase> {};

TEST_P(QuickPresses, OnlyTheFirstOfTwoButtonsPressedInQuickSuccessionActs) {
    const QuickCase& c = GetParam();
    // Handles the win and pause screens only; a case from the lose screen would end up at the
    // pause screen here.
    const int screen = c.from == From::Win ? CookGameScene::kTagWin : CookGameScene::kTagPause;
    ASSERT_TRUE(c.from == From::Win ? win(1) : reachPause());
    alsoLevel(2);
    // Lets the screen finish popping in, which takes 0.35 s, so the button centres are at their
    // final places.
    stepSeconds(0.4);
    CookDialogLayer* shown = dialog(screen);
    // Both places are read before the first tap, as that tap may start removing the screen they
    // are read from.
    const engine::Vec2 first = shown->buttonCenter(c.first);
    const engine::Vec2 second = shown->buttonCenter(c.second);
    runner->tap(first);
    step(c.gapFrames);
    runner->tap(second);
    // Still the level's scene, since the change comes later; the resume case compares with it to
    // show that nothing was left.
    engine::Scene* before = running();
    scene = nullptr, board = nullptr, layer = nullptr;
    stepSeconds(1.5);
    // The result is ignored on purpose: when the level resumes there is no loading screen to pass.
    passLoadingScreen();
    if (c.shown < 0) {
        EXPECT_EQ(running(), before) << "resumed, not left";
        // Looked up afresh, because the fixture's own pointer was cleared above.
        EXPECT_FALSE(static_cast<CookGameScene*>(runner->find({CookGameScene::kTag}))->isPaused());
        EXPECT_EQ(runner->find({CookGameScene::kTag, CookGameScene::kTagPause}), nullptr);
    } else {
        EXPECT_EQ(levelShown(), c.shown);
    }
}

// The gaps are in frames: 3 falls within the first press's animation, 12 after it, when the
// buttons react again but the screen is already on its way out.
INSTANTIATE_TEST_SUITE_P(
    Screens, QuickPresses,
    testing::Values(QuickCase{"WinMenuThenNext", From::Win, Win::kMenu.tag, Win::kNext.tag, 3, 0},
                    QuickCase{"WinNextThenMenu", From::Win, Win::kNext.tag, Win::kMenu.tag, 3, 2},
                    QuickCase{"PauseResumeThenMenu", From::Pause, Paused::kResume.tag, Paused::kMenu.tag, 3,
                              -1},
                    // The pause screen takes presses again once the first one's scale-back is over,
                    // but its first way out stands while the screen pops out.
                    QuickCase{"PauseMenuThenResumeDuringItsRemove", From::Pause, Paused::kMenu.tag,
                              Paused::kResume.tag, 12, 0}),
    [](const testing::TestParamInfo<QuickCase>& info) { return std::string(info.param.name); });

// --- the lose screen ---

TEST_F(EndScreens, TheLoseScreenShowsTheLevelStopsTheMusicAndReportsTheLoss) {
    // Level 2 instead of the default 1 shows that label and reports follow the level played.
    ASSERT_TRUE(reachLoseScreen(2));
    CookDialogLayer* lose = dialog(CookGameScene::kTagLose);
    EXPECT_EQ(lose->getZOrder(), CookGameScene::kZResult);
    EXPECT_EQ(label(lose, Lose::kLevel.name), "2");
    EXPECT_FLOAT_EQ(lose->widget(Lose::kLevel.name)->getScale(), 0.8f);
    EXPECT_EQ(count("lose"), 1);
    EXPECT_TRUE(runner->audio().isMusicPaused());
    // As on a win, one report carries the level as quoted text and the other as a number.
    EXPECT_TRUE(logged("failLevel", "\"2\""));
    EXPECT_TRUE(logged("fail_level", "2"));
}

// --- the pause screen ---

TEST_F(EndScreens, ThePauseScreenReportsItselfAndShowsTheSwitchesAsStored) {
    // Stored before the pause screen is built, which reads the switches to set its boxes.
    CookUserData::sharedUserData()->SetIsSoundOn(false);
    ASSERT_TRUE(reachPause());
    CookDialogLayer* pause = dialog(CookGameScene::kTagPause);
    EXPECT_EQ(pause->getZOrder(), CookGameScene::kZPause);
    EXPECT_TRUE(logged("into_pause_level", "1"));
    // The boxes work the other way round from the stored values: selected means off. With sound
    // off and music on, the sound box is selected and the music box is not.
    EXPECT_TRUE(static_cast<engine::CheckBox*>(pause->getButton(Paused::kSound.tag))->isSelected());
    EXPECT_FALSE(static_cast<engine::CheckBox*>(pause->getButton(Paused::kMusic.tag))->isSelected());
    EXPECT_TRUE(scene->isPaused());
}

TEST_F(EndScreens, ThePauseSwitchesChangeTheStoredSwitchesAndWhatIsHeard) {
    ASSERT_TRUE(reachPause());
    CookDialogLayer* pause = dialog(CookGameScene::kTagPause);
    auto* sound = static_cast<engine::CheckBox*>(pause->getButton(Paused::kSound.tag));
    auto* music = static_cast<engine::CheckBox*>(pause->getButton(Paused::kMusic.tag));
    // Waits out the pop-in; the same pause after each press below lets its animation end, as a
    // press during it would be ignored.
    stepSeconds(0.4);
    // Sound off: the click of the press itself is the last one heard.
    int clicks = count("btnClick");
    runner->tap(pause->buttonCenter(Paused::kSound.tag));
    stepSeconds(0.4);
    EXPECT_FALSE(CookUserData::sharedUserData()->GetIsSoundOn());
    EXPECT_TRUE(sound->isSelected());
    EXPECT_EQ(count("btnClick"), clicks + 1);
    // Music off: the track stops at once and stays stopped when the level resumes.
    runner->tap(pause->buttonCenter(Paused::kMusic.tag));
    stepSeconds(0.4);
    EXPECT_FALSE(CookUserData::sharedUserData()->GetIsMusicOn());
    EXPECT_TRUE(music->isSelected());
    // The music reacts while the level is still paused, without waiting for Resume.
    EXPECT_TRUE(runner->audio().isMusicPaused());
    EXPECT_EQ(count("btnClick"), clicks + 1) << "sound is off";
    // Both back on.
    runner->tap(pause->buttonCenter(Paused::kSound.tag));
    stepSeconds(0.4);
    EXPECT_TRUE(CookUserData::sharedUserData()->GetIsSoundOn());
    EXPECT_FALSE(sound->isSelected());
    runner->tap(pause->buttonCenter(Paused::kMusic.tag));
    stepSeconds(0.4);
    EXPECT_TRUE(CookUserData::sharedUserData()->GetIsMusicOn());
    EXPECT_FALSE(runner->audio().isMusicPaused());
    // Off again, then Resume: still silent.
    runner->tap(pause->buttonCenter(Paused::kMusic.tag));
    stepSeconds(0.4);
    press(CookGameScene::kTagPause, Paused::kResume.tag);
    EXPECT_FALSE(up(CookGameScene::kTagPause));
    EXPECT_FALSE(scene->isPaused());
    // Resuming the level must not start the music again against the stored switch.
    EXPECT_TRUE(runner->audio().isMusicPaused());
}

// --- the back key ---

TEST_F(EndScreens, TheBackKeyDoesNothingWhileAScreenEndsTheLevel) {
    ASSERT_TRUE(reachPause());
    runner->backKey();
    stepSeconds(1);
    EXPECT_TRUE(up(CookGameScene::kTagPause)) << "the back key does not resume";
    EXPECT_TRUE(scene->isPaused());
    press(CookGameScene::kTagPause, Paused::kResume.tag);
    // The only move is used up far below the target of 100000, so the level is lost and the
    // continue offer comes up.
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return up(CookGameScene::kTagContinue); }, 30));
    // The order matters: closing the offer at the end of the first pass is what brings up the lose
    // screen for the second.
    for (int tag : {CookGameScene::kTagContinue, CookGameScene::kTagLose}) {
        ASSERT_TRUE(up(tag));
        runner->backKey();
        // A full second, so that a screen opened or closed with an animation would have shown
        // itself.
        stepSeconds(1);
        EXPECT_TRUE(up(tag));
        EXPECT_FALSE(up(CookGameScene::kTagPause)) << "no pause over screen " << tag;
        if (tag == CookGameScene::kTagContinue) press(tag, CookLayouts::Reborn::kClose.tag);
    }
}

TEST_F(EndScreens, TheBackKeyDoesNothingOverTheWinScreen) {
    levelNumber = 1;
    ASSERT_TRUE(buildAndStart(oneMove("30")));
    swap(1, 2, 0, 2);
    ASSERT_TRUE(until([&] { return up(CookGameScene::kTagWin); }, 30));
    runner->backKey();
    stepSeconds(1);
    EXPECT_TRUE(up(CookGameScene::kTagWin));
    EXPECT_FALSE(up(CookGameScene::kTagPause));
    // Leaving by a button proves that the ignored back key has not blocked the screen's input.
    EXPECT_TRUE(leaveBy(CookGameScene::kTagWin, Win::kMenu.tag)) << "its buttons still work";
}

TEST_F(EndScreens, ThePauseButtonDoesNothingUnderTheLoseScreen) {
    ASSERT_TRUE(reachLoseScreen());
    engine::Widget* pause = layer->getPauseButton();
    ASSERT_NE(pause, nullptr);
    // The button's centre in its own space, half its size, turned into a point on the screen. The
    // touch therefore lands exactly where the button lies under the lose screen.
    runner->tap(pause->convertToWorldSpace(
        engine::Vec2(pause->getContentSize().width / 2, pause->getContentSize().height / 2)));
    stepSeconds(0.5);
    EXPECT_FALSE(up(CookGameScene::kTagPause));
}

// --- broken content ---

TEST_F(EndScreens, AScreenWhoseLayoutIsMissingStillLetsThePlayerLeave) {
    // Removed before the level is lost, because the screen loads its layout when it is made.
    content.remove(Lose::kFile);
    ASSERT_TRUE(reachLoseScreen());
    CookDialogLayer* lose = dialog(CookGameScene::kTagLose);
    EXPECT_EQ(lose->getLayoutRoot(), nullptr);
    // Kept only to be compared with the scene running later; it may no longer exist by then.
    engine::Scene* before = running();
    scene = nullptr, board = nullptr, layer = nullptr;
    // With no layout there are no buttons, so a touch in the middle of the screen has to be enough
    // to leave.
    runner->tap(engine::Vec2(360, 640));
    stepSeconds(0.5);
    EXPECT_NE(running(), before);
    passLoadingScreen();
    EXPECT_NE(levelSelection(), nullptr);
}

TEST_F(EndScreens, ALevelThatCannotBePlayedSaysWhichFileAndLeadsBackToTheMenus) {
    levelNumber = 1;
    // Writes valid content first and then spoils the level file alone, so the notice can have only
    // that file to name.
    writeContent(oneLineBoard(), 1);
    content.write("CookLevel/1.json", "{ not json");
    CookUserData::sharedUserData()->currentLevel = 1;
    runner->run(CookGameScene::scene());
    step();
    // The level scene is created even though the level cannot be played; the notice is its child
    // and takes the place of the board.
    scene = dynamic_cast<CookGameScene*>(runner->find({CookGameScene::kTag}));
    ASSERT_NE(scene, nullptr);
    auto* notice = dynamic_cast<CookLevelErrorLayer*>(scene->getChildByTag(CookGameScene::kTagLevelError));
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getText().find("CookLevel/1.json"), std::string::npos) << notice->getText();
    runner->tap(notice->buttonCenter(CookLevelErrorLayer::kTagMenu));
    // Cleared because the notice's button leaves this scene.
    scene = nullptr;
    stepSeconds(0.5);
    passLoadingScreen();
    EXPECT_NE(levelSelection(), nullptr);
}

}  // namespace
}  // namespace cooktest
