// Frames of a shipped level drawn through the GLES2 renderer: what the player sees mid-cascade
// matches its golden image, and a frame takes a handful of draw calls (the renderer's counters).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookDialogLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "support/GlTestContext.h"
#include "tools/bot/PlayBot.h"
#include "tools/bot/SwapFinder.h"

namespace {

// A shipped level on the design screen, drawn at half its size.
class ShippedLevelFrame : public testing::Test {
protected:
    void SetUp() override {
        cooktest::resetDataSingletons();
        CookConfigData::resetClassValues();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath(":memory:");
        MyArmature::resetMissingLog();
        gl = std::make_unique<cooktest::GlTestContext>(360, 640);
        if (!gl->ready()) return;
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        director->setFrameSize(720, 1280);
        director->getRandom().setSeed(1);
    }
    void TearDown() override {
        scene = nullptr;
        gl.reset();
        if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
        CookTutorialManager::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        cooktest::resetDataSingletons();
    }

    // The level's screen through its objectives intro, until the board takes a touch; `drawn`
    // false runs those frames without a renderer.
    bool play(int level, bool drawn = true) {
        CookUserData::sharedUserData()->currentLevel = level;
        engine::Scene* root = CookGameScene::scene();
        scene = dynamic_cast<CookGameScene*>(root->getChildByTag(CookGameScene::kTag));
        if (!scene || !scene->getMapLayer()) return false;
        gl->runner().run(root);
        engine::Director* director = engine::Director::getInstance();
        engine::Renderer* renderer = director->getRenderer();
        if (!drawn) director->setRenderer(nullptr);
        bool ready = false;
        for (int frame = 0; frame < 600 && !ready; ++frame) {
            auto* mode = dynamic_cast<CookMoveMode*>(scene->getMapLayer()->getRemoveLogic());
            ready = scene->isStarted() && mode && mode->getIsInputAllowed();
            if (!ready) gl->runner().step();
        }
        director->setRenderer(renderer);
        return ready;
    }

    // Taps the texts of the level's tutorial away, as a player does.
    void tapThroughTutorial() {
        for (int taps = 0; taps < 10 && scene->getChildByTag(CookGameScene::kTagTutorial); ++taps) {
            gl->runner().tap(engine::Vec2(360, 640));
            gl->runner().step();
        }
        ASSERT_EQ(scene->getChildByTag(CookGameScene::kTagTutorial), nullptr);
    }

    // The greedy bot's swap, dragged as a finger drags it.
    void botSwap() {
        CookMapLayer* board = scene->getMapLayer();
        const std::vector<SwapFinder::Swap> swaps = SwapFinder::find(*board);
        PlayBot bot(PlayBot::Kind::Greedy, 1);
        const int chosen = bot.choose(swaps);
        ASSERT_GE(chosen, 0) << "no swap on the board";
        const SwapFinder::Swap& swap = swaps[chosen];
        gl->runner().drag(board->positionOfItem(swap.row, swap.col),
                          board->positionOfItem(swap.row2, swap.col2), 1);
    }

    std::unique_ptr<cooktest::GlTestContext> gl;
    CookGameScene* scene = nullptr;
};

TEST_F(ShippedLevelFrame, AQuietBoardTakesFewerThanTwentyDrawCallsAndACascadeFewerThanForty) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(play(3));
    gl->frame();
    EXPECT_LT(gl->renderer().statsLastFrame().drawCalls, 20u) << "a quiet board";
    botSwap();
    unsigned most = 0;
    for (int frame = 0; frame < 90; ++frame) {
        gl->frame();
        most = std::max(most, gl->renderer().statsLastFrame().drawCalls);
    }
    EXPECT_LT(most, 40u) << "the busiest frame of a cascade";
}

TEST_F(ShippedLevelFrame, ACascadeLooksAsItsGoldenImage) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(play(3));
    tapThroughTutorial();
    botSwap();
    gl->runner().step(24);  // the chain is being removed and the first pieces fall in
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "level3-cascade"));
}

// Level 1 opens with its tutorial: the veil with the objectives and the move counter cut out, their
// arrows and the first text; then, tapped through, the lesson: the board dimmed but for its cells,
// the finger on its way between the two pieces, the skip button and the hint panel with its diagrams.
TEST_F(ShippedLevelFrame, ATutorialsOverlayAndLessonLookAsTheirGoldenImages) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(play(1));
    ASSERT_NE(scene->getChildByTag(CookGameScene::kTagTutorial), nullptr);
    gl->runner().step(15);  // the arrows half way up
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "level1-tutorial-overlay"));
    tapThroughTutorial();
    ASSERT_EQ(CookTutorialManager::getInstance()->getShown(), CookTutorialManager::Shown::Board);
    gl->runner().step(12);  // the finger half way
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "level1-tutorial-lesson"));
}

// The overlay came up while there was no renderer: its veil is drawn with its first frame.
TEST_F(ShippedLevelFrame, AnOverlayShownInAFrameNotDrawnHasItsVeil) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(play(1, false));
    ASSERT_NE(scene->getChildByTag(CookGameScene::kTagTutorial), nullptr);
    gl->runner().step(15);
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "level1-tutorial-overlay"));
}

// Restart pressed on the pause screen, the next level built and shown in frames that are not drawn
// (as the desktop's catch-up frames after a slow one): the new board shows whole once drawn, under
// its tutorial, which starts again.
TEST_F(ShippedLevelFrame, ALevelRestartedInFramesNotDrawnShowsItsBoard) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(play(3));
    tapThroughTutorial();
    gl->runner().backKey();
    gl->runner().step();
    auto* pause = dynamic_cast<CookDialogLayer*>(scene->getChildByTag(CookGameScene::kTagPause));
    ASSERT_NE(pause, nullptr);
    gl->runner().stepSeconds(0.4);  // it pops in
    const engine::Vec2 restart = pause->buttonCenter(CookLayouts::Paused::kRestart.tag);
    scene = nullptr;  // the level is left
    gl->runner().touchBegan(restart);
    gl->runner().step();
    gl->runner().touchEnded(restart);
    engine::Director* director = engine::Director::getInstance();
    director->setDrawsScene(false);
    // The button's scale-back and the screen's "Remove" (0.4 s), the loading screen (1.5 s), then
    // the new level.
    engine::Scene* left = director->getRunningScene();
    auto newLevel = [&] {
        return director->getRunningScene() != left && gl->runner().find({CookGameScene::kTag});
    };
    for (int frame = 0; frame < 240 && !newLevel(); ++frame) gl->runner().step();
    director->setDrawsScene(true);
    scene = dynamic_cast<CookGameScene*>(gl->runner().find({CookGameScene::kTag}));
    ASSERT_NE(scene, nullptr);
    for (int frame = 0; frame < 600 && !scene->isStarted(); ++frame) gl->runner().step();
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "level3-restarted"));
}

}  // namespace
