// Frames of the way into a level, on the shipped screens and art, drawn through the GLES2
// renderer: level selection at the top of its list and at level 30, and the gift box with a gift
// drawn, match their golden images.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/app/CookCalendar.h"
#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/screens/CookLevelMenu.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CooklibaoLayer.h"
#include "Classes/screens/UIUtil.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "support/GlTestContext.h"

namespace {

// Level selection on the design screen, drawn at half its size, for a save of the test's own.
class JourneyFrame : public testing::Test {
protected:
    void SetUp() override {
        cooktest::resetDataSingletons();
        CookConfigData::resetClassValues();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath(":memory:");
        MyArmature::resetMissingLog();
        CookCalendar::setToday(CookCalendar::Date{2024, 3, 10});
        gl = std::make_unique<cooktest::GlTestContext>(360, 640);
        if (!gl->ready()) return;
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        director->setFrameSize(720, 1280);
        director->getRandom().setSeed(1);
        // The first-run coins.
        engine::KeyValueStore::getInstance().setIntegerForKey(CookKeys::kUserGold,
                                                              CookKeys::kUserGoldFirstRun);
    }
    void TearDown() override {
        gl.reset();
        if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
        UIUtil::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookCalendar::setToday(std::nullopt);
        CookConfigData::resetClassValues();
        cooktest::resetDataSingletons();
    }

    // `won` levels won with `stars[level - 1]` stars each, level selection opened from the main menu.
    CookSelevtLevelScene* open(int won, int rewarded) {
        CookUserData* user = CookUserData::sharedUserData();
        user->SetUnlockLevel(won);
        for (int level = 1; level <= won; ++level) user->SetLevelStarNum(level, 1 + level % 3);
        engine::KeyValueStore::getInstance().setIntegerForKey(CookKeys::kReceivedAwardLevel, rewarded);
        user->currentLevel = 0;
        engine::Scene* levels = CookSelevtLevelScene::scene();
        if (!levels) return nullptr;
        gl->runner().run(levels);
        gl->runner().step(2);
        return dynamic_cast<CookSelevtLevelScene*>(gl->runner().find({CookSelevtLevelScene::kTag}));
    }

    std::unique_ptr<cooktest::GlTestContext> gl;
};

TEST_F(JourneyFrame, LevelSelectionAtTheTopOfItsList) {
    COOK_REQUIRE_GL(*gl);
    ASSERT_NE(open(4, 0), nullptr);
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "levels-top"));
}

TEST_F(JourneyFrame, LevelSelectionAtLevelThirty) {
    COOK_REQUIRE_GL(*gl);
    CookSelevtLevelScene* levels = open(29, 20);
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->getLevelButton(30), nullptr);
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "levels-30"));
}

TEST_F(JourneyFrame, TheGiftBoxWithAGiftDrawn) {
    COOK_REQUIRE_GL(*gl);
    CookSelevtLevelScene* levels = open(8, 0);
    ASSERT_NE(levels, nullptr);
    CookUserData::sharedUserData()->currentLevel = 7;
    CooklibaoLayer* box = CooklibaoLayer::show();
    ASSERT_NE(box, nullptr);
    gl->runner().step();
    gl->runner().tap(box->getChest()->getPosition());
    ASSERT_NE(box->getGift(), nullptr);
    gl->runner().stepSeconds(1.5);  // the sparkle has gone
    EXPECT_TRUE(cooktest::matchesGolden(gl->frame(), "gift-box"));
}

}  // namespace
