/*
 * Chooses scenes from the current level and the two navigation flags, which the screens share as
 * global state. enterLevel writes them before it creates the loading scene, so that scene finds
 * them ready.
 */
#include "Classes/screens/CookNavigation.h"

#include "Classes/app/CookUserData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/screens/CookLevelMenu.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CookloadingLayer.h"
#include "Classes/screens/CookmajorScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

engine::Scene* CookNavigation::loadingScene() {
    return CookloadingLayer::scene();
}

bool CookNavigation::leadsIntoLevel(int level) {
    if (level > CookLevelMenu::kLastLevelWithoutGift) return CookConfigData::isShowGameOrLevel;
    return CookConfigData::isShowGameOrLevel || CookConfigData::isShowGiftLayer;
}

engine::Scene* CookNavigation::levelSelectionScene() {
    if (engine::Scene* levels = CookSelevtLevelScene::scene()) return levels;
    engine::Log::error("level selection cannot be shown; the main menu instead");
    return CookmajorScene::scene(0);
}

void CookNavigation::enterLevel(int level) {
    CookUserData::sharedUserData()->currentLevel = level;
    if (level <= CookLevelMenu::kLastLevelWithoutGift) {
        CookConfigData::isShowGameOrLevel = true;
    } else {
        // As after a level: level selection opens the level's reward or gift box.
        CookConfigData::isShowGiftLayer = true;
        // Cleared explicitly because a true left from an earlier level would win:
        // leadsIntoLevel(6) would return true and the gift box would be skipped. Up to level 5 the
        // gift flag needs no reset, since either flag leads into the level.
        CookConfigData::isShowGameOrLevel = false;
    }
    engine::Director::getInstance()->replaceScene(loadingScene());
}
