/*
 * Shows the loading picture, counts ticks and then replaces the scene with a level or with level
 * selection. The count starts when the screen is entered, not when it is created. The destination
 * is chosen only when the count ends, from the level and navigation state at that moment, so
 * callers must have set these by then.
 */
#include "Classes/screens/CookloadingLayer.h"

#include <string>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/app/OpJni.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookNavigation.h"
#include "engine/base/Retained.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"

namespace {
constexpr const char* kTickKey = "loading.tick";
}  // namespace

engine::Scene* CookloadingLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

CookloadingLayer* CookloadingLayer::create() {
    auto* layer = new CookloadingLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CookloadingLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    // With the anchor respected and set to the centre, the position below places the middle of the
    // layer in the middle of the screen.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(visible.width / 2, visible.height / 2);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void CookloadingLayer::onEnter() {
    engine::Layer::onEnter();
    CookSoundController::shareSoundController()->backgroundSound(101, true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setPosition(win.width / 2, win.height / 2);
    // The picture is stretched to the window on each axis separately: a window 1080 wide gives
    // 1.5. The words and spinner are its children and are scaled with it.
    background->setScaleX(win.width / 720);
    background->setScaleY(win.height / 1280);
    addChild(background);
    // Children are placed in the picture's own coordinates, so the middle comes from its unscaled
    // width, not from the window.
    const float middle = background->getContentSize().width / 2;
    engine::Sprite* words = engine::Sprite::create(kWords);
    words->setPosition(middle, win.height / 4 + 50);
    background->addChild(words);
    engine::Sprite* spinner = engine::Sprite::create(kSpinner);
    spinner->setPosition(middle, win.height / 4 + 120);
    // A quarter turn every 0.5 s, for as long as the screen is up.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5, 90)));
    background->addChild(spinner);
    // Reset on entry, so entering again waits the full time.
    m_counter = 0;
    schedule([this](float dt) { tick(dt); }, kTick, kTickKey);
}

// Claiming the touch while swallowing is on keeps it from the layers behind.
bool CookloadingLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void CookloadingLayer::tick(float) {
    // Ticks 1 to 14 return here; the fifteenth stops the timer before leaving, so leave runs once.
    if (++m_counter <= kLastTick) return;
    unschedule(kTickKey);
    leave();
}

void CookloadingLayer::leave() {
    // The layer takes itself out of its scene before the next one is built, so it must be held
    // until the method ends.
    engine::Retained keep(this);
    removeFromParent();
    CookUserData* user = CookUserData::sharedUserData();
    const int level = user->currentLevel;
    engine::Scene* next = nullptr;
    if (CookNavigation::leadsIntoLevel(level)) {
        // The level start is reported only for a level that starts: on the way to level selection
        // the level is not played (yet), and its gift box's Play comes back here.
        MobClickCpp::startLevel(std::to_string(level));
        // Levels 1 to 5 are not passed on here, though startLevel above still reports them.
        if (level > 5) OpJni::setLevel(level);
        next = CookGameScene::scene();
    } else {
        next = CookNavigation::levelSelectionScene();
    }
    if (next) engine::Director::getInstance()->replaceScene(next);
}
