#include "Classes/screens/CookmajorScene.h"

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/UINameUtil.h"
#include "engine/scene/Scene.h"

int CookmajorScene::toLanch = 0;

engine::Scene* CookmajorScene::scene(int toLanch) {
    CookmajorScene::toLanch = toLanch;
    CookmajorScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0, kTag);
    return scene;
}

CookmajorScene* CookmajorScene::create() {
    auto* layer = new CookmajorScene;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CookmajorScene::init() {
    UINameUtil::sharedUINameUtil()->initData();
    InitData();
    setKeypadEnabled(true);
    return true;
}

void CookmajorScene::InitData() {
    // Cells first: pieces and overlays name the cells they stand on.
    CookGridData::SharedGridData()->initData();
    CookGameObjData::SharedGameObjData()->initData();
    CookGameSubjoinData::SharedGameSubjoinData()->initData();
    ActionData::SharedActionData()->initData();
}

void CookmajorScene::onEnter() {
    engine::Layer::onEnter();
    CookSoundController::shareSoundController()->backgroundSound(101, true);
    CookUserData::sharedUserData()->currentLevel = 0;
}

void CookmajorScene::keyBackClicked() {
    OpJni::callOnBackPressed();
}
