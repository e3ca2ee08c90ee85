// Frames of a shipped level drawn through the GLES2 renderer: what the player sees mid-cascade
// matches its golden image.
#include <gtest/gtest.h>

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
#include "Classes/play/CookPlayDialog.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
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

    // The level's screen through its objectives intro, until the board takes a touch.
    bool play(int level) {
        CookUserData::sharedUserData()->currentLevel = level;
        engine::Scene* root = CookGameScene::scene();
        scene = dynamic_cast<CookGameScene*>(root->getChildByTag(CookGameScene::kTag));
        if (!scene || !scene->getMapLayer()) return false;
        gl->runner().run(root);
        for (int frame = 0; frame < 600; ++frame) {
            auto* mode = dynamic_cast<CookMoveMode*>(scene->getMapLayer()->getRemoveLogic());
            if (scene->isStarted() && mode && mode->getIsInputAllowed()) return true;
            gl->runner().step();
        }
        return false;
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

TEST_F(ShippedLevelFrame, ACascadeLooksAsItsGoldenImage) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(play(3));
    botSwap();
    gl->runner().step(24);  // the chain is being removed and the first pieces fall in
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "level3-cascade"));
}

// Restart pressed on the pause screen, the next level built and shown in frames that are not drawn
// (as the desktop's catch-up frames after a slow one): the new board shows whole once drawn.
TEST_F(ShippedLevelFrame, ALevelRestartedInFramesNotDrawnShowsItsBoard) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_TRUE(play(3));
    gl->runner().backKey();
    gl->runner().step();
    auto* pause = dynamic_cast<CookPlayDialog*>(scene->getChildByTag(CookGameScene::kTagPause));
    ASSERT_NE(pause, nullptr);
    const engine::Vec2 restart = pause->buttonCenter(CookGameScene::kButtonRestart);
    scene = nullptr;  // the level is left
    gl->runner().touchBegan(restart);
    gl->runner().step();
    gl->runner().touchEnded(restart);
    engine::Director* director = engine::Director::getInstance();
    director->setDrawsScene(false);
    gl->runner().step(20);
    director->setDrawsScene(true);
    scene = dynamic_cast<CookGameScene*>(gl->runner().find({CookGameScene::kTag}));
    ASSERT_NE(scene, nullptr);
    for (int frame = 0; frame < 600 && !scene->isStarted(); ++frame) gl->runner().step();
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "level3-restarted"));
}

}  // namespace
