// The screens around a level, on their shipped layouts over shipped level 6, drawn through the
// GLES2 renderer at the end of their "Add": each matches its golden image.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/app/CookSettings.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/board/CookPropsSprite.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/play/CookResurrection.h"
#include "Classes/screens/CookFiveStarLayer.h"
#include "Classes/screens/CookLoseLayer.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "Classes/screens/CookWinLayer.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "support/GlTestContext.h"

namespace {

// Each test passes a callback that opens one screen; the shared helper plays the level up to its
// first accepted touch, pauses it, runs the callback and compares the frame a moment later. Setup
// and teardown both reset the process-wide singletons, so no test inherits another's save,
// settings or loaded layouts. What a test wants stored or switched on is set before the helper is
// called, ahead of the level being built.
class ScreenGolden : public testing::Test {
protected:
    void SetUp() override {
        cooktest::resetDataSingletons();
        CookConfigData::resetClassValues();
        engine::KeyValueStore::destroyInstance();
        // The old store is destroyed first, so the next getInstance() cannot hand back one from
        // before the path changed. SQLite keeps ":memory:" off the disk.
        engine::KeyValueStore::setDatabasePath(":memory:");
        MyArmature::resetMissingLog();
        gl = std::make_unique<cooktest::GlTestContext>(360, 640);
        if (!gl->ready()) return;
        engine::Director* director = engine::Director::getInstance();
        // Laid out at 720 x 1280 but drawn into the 360 x 640 context, so the golden images are at
        // half scale.
        director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        director->setFrameSize(720, 1280);
        // A fixed seed makes draws from the director's generator repeat between runs, which an
        // image comparison needs.
        director->getRandom().setSeed(1);
        CookUserData::sharedUserData()->AddCoins(25);
    }
    void TearDown() override {
        // The pointer is dropped before the context goes, and the context goes before the
        // singletons, so its teardown still finds them alive.
        scene = nullptr;
        gl.reset();
        if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
        CookTutorialManager::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        CookSettings::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        cooktest::resetDataSingletons();
    }

    // Shipped level 6 (it has no lesson over its board) through its objectives intro, undrawn, until
    // the board takes a touch.
    bool play() {
        CookUserData::sharedUserData()->currentLevel = 6;
        engine::Scene* root = CookGameScene::scene();
        scene = dynamic_cast<CookGameScene*>(root->getChildByTag(CookGameScene::kTag));
        if (!scene || !scene->getMapLayer()) return false;
        gl->runner().run(root);
        engine::Director* director = engine::Director::getInstance();
        // Rendering stays off while the intro is stepped, and is restored below whether the loop
        // succeeds or runs out after 900 frames, about 15 seconds at 60 a second.
        director->setDrawsScene(false);
        bool started = false;
        for (int frame = 0; frame < 900 && !started; ++frame) {
            // Fetched anew each frame; a null or different logic object fails the cast and counts
            // as not started.
            auto* mode = dynamic_cast<CookMoveMode*>(scene->getMapLayer()->getRemoveLogic());
            started = scene->isStarted() && mode && mode->getIsInputAllowed();
            // No step follows the frame that first allows input, so the level is handed over at
            // exactly that point.
            if (!started) gl->runner().step();
        }
        director->setDrawsScene(true);
        return started;
    }
    // Opens a screen over the paused level, lets it pop in and compares the frame.
    void expectScreen(const std::function<void()>& open, const std::string& golden) {
        COOK_REQUIRE_GL(*gl);
        // A failed ASSERT returns from this helper alone, so tests call it as their last
        // statement.
        ASSERT_TRUE(play());
        scene->PauseGame();
        open();
        gl->runner().stepSeconds(0.35);
        EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), golden));
    }

    std::unique_ptr<cooktest::GlTestContext> gl;
    // Not owned, and null until play() sets it.
    CookGameScene* scene = nullptr;
};

TEST_F(ScreenGolden, Win) {
    // Captures this rather than the pointer's value, because scene is still null when the lambda
    // is made.
    expectScreen([this] { CookWinLayer::show(scene); }, "screen-win");
}

TEST_F(ScreenGolden, Lose) {
    expectScreen([this] { CookLoseLayer::show(scene); }, "screen-lose");
}

TEST_F(ScreenGolden, Pause) {
    expectScreen([this] { scene->onPause(); }, "screen-pause");
}

TEST_F(ScreenGolden, ContinueOffer) {
    CookSettings::getInstance().setVideoReady(true);
    expectScreen([this] { CookResurrection::show(scene); }, "screen-continue");
}

TEST_F(ScreenGolden, BuyProp) {
    engine::KeyValueStore::getInstance().setIntegerForKey("PRO_4_CONT", 0);
    // Index 3 is the fourth prop button, looked up only once the callback runs and the map layer
    // exists.
    expectScreen([this] { scene->showBuyPropDialog(scene->getMapLayer()->getPropButtons()[3]); },
                 "screen-buy-prop");
}

TEST_F(ScreenGolden, FreeCoins) {
    CookSettings::getInstance().setVideoReady(true);
    expectScreen([] { CookVideoAndOffer::show(CookVideoAndOffer::kTagInGame); }, "screen-free-coins");
}

TEST_F(ScreenGolden, RatingAfterALoss) {
    engine::KeyValueStore::getInstance().setBoolForKey("IS_FUHUO", true);
    expectScreen([this] { CookFiveStarLayer::show(scene); }, "screen-rate");
}

}  // namespace
