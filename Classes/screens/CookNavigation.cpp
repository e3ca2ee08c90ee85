#include "Classes/screens/CookNavigation.h"

#include "Classes/app/CookUserData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookmajorScene.h"

engine::Scene* CookNavigation::loadingScene() {
    return sceneAfterLoading();
}

bool CookNavigation::leadsIntoLevel(int level) {
    if (level > 5) return CookConfigData::isShowGameOrLevel;
    return CookConfigData::isShowGameOrLevel || CookConfigData::isShowGiftLayer;
}

engine::Scene* CookNavigation::sceneAfterLoading() {
    if (leadsIntoLevel(CookUserData::sharedUserData()->currentLevel)) return CookGameScene::scene();
    return levelSelectionScene();
}

engine::Scene* CookNavigation::levelSelectionScene() {
    if (CookConfigData::isShowGiftLayer) return CookGameScene::scene();
    return CookmajorScene::scene(0);
}
