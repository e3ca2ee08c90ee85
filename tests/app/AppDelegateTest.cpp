/*
 * Starts the whole application in a headless runner and checks what it leaves in the store, the
 * sound recorder, the analytics file and the log. A test calls launch(), steps frames or sends
 * touches, then reads the state through the engine's and the game's singletons. quit() ends a run
 * but keeps the temporary folders, so a second launch() in the same test behaves as a restart on
 * the same installation. The menu tests build on this and press the buttons of the small layout
 * that AppFixture writes.
 */
#include "Classes/app/AppDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Classes/app/CookUserData.h"
#include "Classes/screens/CookmajorScene.h"
#include "app/AppTestSupport.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using cooktest::AppFixture;
using engine::ResolutionPolicy;

// Holds at most one run of the game at a time; app is null between runs, and runner with it.
class AppDelegateTest : public AppFixture {
protected:
    void SetUp() override {
        // The base class sets the resource root to the content folder; the sound list has to lie
        // there before launch() starts the app.
        AppFixture::SetUp();
        content.write("DocJSON/voice.json",
                      R"({"soundUrl": [{"bgm1": "sounds/menu.ogg"}, {"btnClick": "sounds/click.ogg"}]})");
    }
    void TearDown() override {
        // The run has to end before the base class resets the application's singletons and takes
        // the paths away.
        quit();
        AppFixture::TearDown();
    }
    // One run of the game on the same installation (data folder and store file).
    void launch(float width = 720, float height = 1280) {
        // Ends an earlier run of the same test; on the first launch there is none and this does
        // nothing.
        quit();
        runner = std::make_unique<engine::headless::HeadlessRunner>();
        // Set before the app starts, so that launching already sees the window's shape when the
        // resolution policy is chosen.
        engine::Director::getInstance()->setFrameSize(width, height);
        app = std::make_unique<AppDelegate>();
        // A failed ASSERT leaves launch() only: the frames below are skipped, but the calling test
        // goes on.
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        runner->step(2);
    }
    void quit() {
        // Makes a second call harmless: a test may quit by itself, and TearDown then calls this
        // again.
        if (!app) return;
        // The director goes first, while the delegate and the runner its scenes ran under still
        // exist; the store goes last.
        engine::Director::destroyInstance();
        app.reset();
        runner.reset();
        // Only the instance goes. The database path stays set, so the next launch opens the same
        // file and finds what was committed.
        engine::KeyValueStore::destroyInstance();
    }
    // Usable only between launch() and quit(), since the recorder belongs to the runner.
    engine::RecordingAudioDevice& audio() { return runner->audio(); }

    std::unique_ptr<engine::headless::HeadlessRunner> runner;
    std::unique_ptr<AppDelegate> app;
};

// One window in pixels, with the policy and the visible size in design units that it must lead to.
struct Window {
    const char* name;
    float width, height;
    ResolutionPolicy policy;
    float visibleWidth, visibleHeight;
};

// Runs the one test below for each window, with a fresh fixture and fresh folders each time.
class ResolutionPolicyChoice : public AppDelegateTest, public testing::WithParamInterface<Window> {};

TEST_P(ResolutionPolicyChoice, FollowsTheWindowsAspect) {
    const Window& w = GetParam();
    launch(w.width, w.height);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getResolutionPolicy(), w.policy);
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(720, 1280));
    // The design size stays 720 x 1280 and one side of the visible area grows: 1080 x 2340 at
    // fixed width shows 720 * 2340 / 1080 = 1560 units of height, and 1536 x 2048 at fixed height
    // shows 1280 * 1536 / 2048 = 960 of width.
    EXPECT_NEAR(director->getVisibleSize().width, w.visibleWidth, 0.01);
    EXPECT_NEAR(director->getVisibleSize().height, w.visibleHeight, 0.01);
}

// Exactly 9:16 still counts as fixed width, and one pixel more of width (1081) tips it to fixed
// height. The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Windows, ResolutionPolicyChoice,
    testing::Values(Window{"Exactly16By9", 1080, 1920, ResolutionPolicy::FixedWidth, 720, 1280},
                    Window{"ThreeByFour", 1536, 2048, ResolutionPolicy::FixedHeight, 960, 1280},
                    Window{"Tall19p5By9", 1080, 2340, ResolutionPolicy::FixedWidth, 720, 1560},
                    Window{"JustWiderThan16By9", 1081, 1920, ResolutionPolicy::FixedHeight,
                           720 * 1081 / 1080.0f, 1280},
                    Window{"Landscape", 1920, 1080, ResolutionPolicy::FixedHeight, 2275.5555f, 1280}),
    [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

// The choice is a static function of the size alone, so it is tested without a fixture or a
// running director.
TEST(ResolutionPolicyFor, AnEmptyWindowGetsFixedWidthInsteadOfDividingByZero) {
    EXPECT_EQ(AppDelegate::resolutionPolicyFor(engine::Size(0, 0)), ResolutionPolicy::FixedWidth);
    EXPECT_EQ(AppDelegate::resolutionPolicyFor(engine::Size(0, 1280)), ResolutionPolicy::FixedWidth);
}

TEST_F(AppDelegateTest, FirstLaunchWritesTheDefaultsAndShowsTheMainMenu) {
    launch();
    // The fallbacks given here and below differ from the expected values, so a key that was never
    // written fails the test.
    EXPECT_EQ(store().getIntegerForKey("USER_GOLD", 0), 50);
    for (const char* prop : {"PRO_1_CONT", "PRO_2_CONT", "PRO_3_CONT", "PRO_4_CONT"})
        EXPECT_EQ(store().getIntegerForKey(prop, 0), 2) << prop;
    EXPECT_TRUE(store().getBoolForKey("INIT_PROP_CNT", false));
    EXPECT_TRUE(store().getBoolForKey("BUY_GOLD_LAYER_COLOR", false));
    EXPECT_EQ(store().getIntegerForKey("HAVE_RATE_LEVEL", 0), 6);
    EXPECT_FALSE(store().isDirty()) << "the defaults are committed at once";

    engine::Director* director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    ASSERT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    EXPECT_EQ(CookmajorScene::toLanch, 1);
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, 0);
    EXPECT_EQ(CookSoundController::shareSoundController()->pathFor("btnClick"), "sounds/click.ogg");
    EXPECT_EQ(audio().currentMusic(), "sounds/menu.ogg");
}

// The values set between the launches differ from the first launch's defaults (7 for 50, 0 for 2,
// 16 for 6, false for true), so writing the defaults again would show.
TEST_F(AppDelegateTest, SecondLaunchKeepsWhatThePlayerHas) {
    launch();
    store().setIntegerForKey("USER_GOLD", 7);
    store().setIntegerForKey("PRO_3_CONT", 0);
    store().setIntegerForKey("HAVE_RATE_LEVEL", 16);
    store().setBoolForKey("BUY_GOLD_LAYER_COLOR", false);
    runner->step();
    launch();
    EXPECT_EQ(store().getIntegerForKey("USER_GOLD", 0), 7);
    // The fallback of -1 tells a stored 0 from a missing key: a prop the player has used up must
    // not be filled again.
    EXPECT_EQ(store().getIntegerForKey("PRO_3_CONT", -1), 0);
    EXPECT_EQ(store().getIntegerForKey("PRO_1_CONT", 0), 2);
    EXPECT_EQ(store().getIntegerForKey("HAVE_RATE_LEVEL", 0), 16);
    EXPECT_FALSE(store().getBoolForKey("BUY_GOLD_LAYER_COLOR", true));
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndPausesTheMusic) {
    launch();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio().isMusicPaused());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

// The loop and the music come back separately: with the music switched off, the return to the
// foreground restarts only the loop.
TEST_F(AppDelegateTest, ForegroundWithMusicOffKeepsTheMusicPaused) {
    launch();
    CookUserData::sharedUserData()->SetIsMusicOn(false);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AppDelegateTest, AnalyticsStartWithTheChannelAndNeverShowTheKey) {
    launch();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(MobClickCpp::isStarted());
    std::vector<std::string> lines = analyticsLines();
    // Fatal on failure, because the lines are read by index below; they come in the order of the
    // events: start, background, foreground.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"name\":\"start\",\"key\":\"channel\",\"value\":\"google\""), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("\"background\""), std::string::npos);
    EXPECT_NE(lines[2].find("\"foreground\""), std::string::npos);

    const std::string& key = CookSettings::getInstance().analyticsAppKey();
    // The key is looked for in the whole analytics file and in each log line collected since
    // SetUp, which includes the launch.
    EXPECT_EQ(cooktest::readFile(analyticsPath()).find(key), std::string::npos);
    for (const std::string& line : logLines) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(AppDelegateTest, ShutdownReleasesThePlayerDataAndTheSound) {
    launch();
    // Both must exist first, or their absence after quit() would prove nothing. The fixture's own
    // reset runs only in TearDown, so it cannot be what released them.
    ASSERT_TRUE(CookUserData::hasInstance());
    ASSERT_TRUE(CookSoundController::hasInstance());
    quit();
    EXPECT_FALSE(CookUserData::hasInstance());
    EXPECT_FALSE(CookSoundController::hasInstance());
    EXPECT_EQ(CookSoundController::getBgmId(), 0);
}

TEST_F(AppDelegateTest, WithoutASoundListTheGameStillStarts) {
    // SetUp has written the list already, so it is removed before the launch reads it.
    std::filesystem::remove(content.file("DocJSON/voice.json"));
    launch();
    EXPECT_NE(runner->find({CookmajorScene::kTag}), nullptr);
    EXPECT_EQ(store().getIntegerForKey("USER_GOLD", 0), 50);
    EXPECT_TRUE(logContains("DocJSON/voice.json"));
}

}  // namespace

// The main menu, driven by touches on its layout (the fixture's small "Main_UI.ExportJson").
class MainMenuTest : public AppDelegateTest {
protected:
    // Presses and lifts in separate frames, so the menu sees the button held for one frame before
    // the release.
    void tap(engine::Vec2 at) {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(at);
        runner->step();
        touches->touchEnded(at);
        runner->step(20);  // the press scaling and the switch's pause
    }
    // Null when the menu is not in the scene. The cast is unchecked and relies on the tag
    // belonging to a CookmajorScene.
    CookmajorScene* menu() { return static_cast<CookmajorScene*>(runner->find({CookmajorScene::kTag})); }
    // These two points are the x and y of CheckBox_sound and btn_play in the layout AppFixture
    // writes; move them together with it.
    const engine::Vec2 soundSwitch{430, 300};
    const engine::Vec2 play{360, 560};
};

TEST_F(MainMenuTest, TheSoundSwitchTurnsSoundOnWithAClickAndOffWithout) {
    launch();
    CookUserData::sharedUserData()->SetIsSoundOn(false);
    // Forgets what was recorded during the launch, so that the list below holds the taps' clicks
    // only.
    audio().clear();
    tap(soundSwitch);
    EXPECT_TRUE(CookUserData::sharedUserData()->GetIsSoundOn());
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"sounds/click.ogg"});
    runner->step(60);  // past the click's throttle
    tap(soundSwitch);
    EXPECT_FALSE(CookUserData::sharedUserData()->GetIsSoundOn());
    // Still the one click of the first tap: switching the sound off adds none.
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);
    EXPECT_FALSE(menu()->isBusy());
}

TEST_F(MainMenuTest, PlayWithoutTheLevelSelectionLayoutStaysOnTheMenu) {
    launch();
    tap(play);  // the scratch data folder has no "Level_UI.ExportJson"
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(CookUserData::sharedUserData()->currentLevel, 0);
    EXPECT_FALSE(menu()->isBusy());
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("Level_UI.ExportJson") != std::string::npos;
    }));
}

// The back key on the main menu goes to the phone's side, whose desktop stand-in closes the game
// as a phone does: analytics end, then the loop.
TEST_F(MainMenuTest, TheBackKeyClosesTheGameThroughTheBridge) {
    launch();
    ASSERT_NE(menu(), nullptr);
    ASSERT_FALSE(engine::Director::getInstance()->isEnding());
    runner->backKey();
    // The director is only marked as ending here and still exists, so it can be asked; TearDown
    // destroys it.
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_FALSE(MobClickCpp::isStarted());
    EXPECT_NE(analyticsLines().back().find("\"name\":\"end\""), std::string::npos);
}
