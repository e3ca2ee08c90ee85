/*
 * Takes the game from launch to its first scene, halts and restarts it around a stay in the
 * background, and deletes the shared instances at the end. Launch order matters: the analytics
 * tick and start come first, then the display setup, the first-run values in the key/value store
 * and the sound list, so the first scene is created with all of these in place. The display setup
 * reads the director's frame size, which must be known by then. The scheduler holds a tick
 * registered under this object, and the destructor takes it back.
 */
#include "Classes/app/AppDelegate.h"

#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/app/OpJni.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/data/CookStringUtil.h"
#include "Classes/data/UINameUtil.h"
#include "Classes/screens/CookmajorScene.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Scheduler.h"

AppDelegate::~AppDelegate() {
    // The tick is registered with `this` as its target, so it has to go before the object does.
    // Asking hasInstance first avoids calling up a director just to unschedule from it.
    if (tickScheduled_ && engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // Only instances that exist are released; none is created just to be deleted.
    CookLevelData::destroyInstance();
    CookUserData::destroyInstance();
    ActionData::destroyInstance();
    MyArmaturePool::destroyInstance();
    CookGameObjData::destroyInstance();
    CookGridData::destroyInstance();
    CookGameSubjoinData::destroyInstance();
    UINameUtil::destroyInstance();
    CookSoundController::destroyInstance();
    CookTutorialManager::destroyInstance();
    CookStringUtil::destroyInstance();
    // The desktop stand-ins of the phone side.
    OpJni::reset();
    MobClickCpp::reset();
    CookAnalyticsLog::destroyInstance();
}

engine::ResolutionPolicy AppDelegate::resolutionPolicyFor(engine::Size frame) {
    // (h × 720 − w × 1280) / (w × 720) ≥ 0, without the division (w > 0 keeps the sign).
    double w = frame.width, h = frame.height;
    // A frame without a positive width and height has no shape to compare, so it gets the
    // fixed-width policy.
    if (w <= 0 || h <= 0) return engine::ResolutionPolicy::FixedWidth;
    // A 1080 × 1920 frame gives 1382400 − 1382400 = 0, so exactly 16:9 keeps the width fixed. A
    // 1536 × 2048 frame gives 1474560 − 1966080, which is negative, so the height is fixed
    // instead.
    return h * kDesignWidth - w * kDesignHeight >= 0 ? engine::ResolutionPolicy::FixedWidth
                                                     : engine::ResolutionPolicy::FixedHeight;
}

void AppDelegate::writeFirstRunDefaults() {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // Fills PRO_1_CONT to PRO_4_CONT with two props each.
    for (int stock = 1; stock <= 4; ++stock)
        store.setIntegerForKey(CookKeys::numbered(CookKeys::kPropCount, stock), CookKeys::kPropCountFirstRun);
    store.setIntegerForKey(CookKeys::kUserGold, CookKeys::kUserGoldFirstRun);
    // This is the marker that launch tests: once it is stored as true, later launches skip this
    // method and the player's own coins and props are not overwritten.
    store.setBoolForKey(CookKeys::kInitPropCount, true);
    store.setBoolForKey(CookKeys::kBuyGoldLayerColor, true);
    store.setIntegerForKey(CookKeys::kHaveRateLevel, CookKeys::kHaveRateLevelDefault);
    // One transaction: a crash leaves either none of the defaults or all of them.
    store.flush();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();

    // The flag keeps a second launch call from scheduling the tick twice, and tells the destructor
    // whether there is one to remove.
    if (!tickScheduled_) {
        director->getScheduler()->scheduleUpdate(this, 0, false, [](float dt) { MobClickCpp::tick(dt); });
        tickScheduled_ = true;
    }
    // The application key is read from the settings at this point, so a settings file has to be
    // loaded before launch for its key to be used here.
    MobClickCpp::start(CookSettings::getInstance().analyticsAppKey(), "google");

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      resolutionPolicyFor(director->getFrameSize()));

    OpJni::toaWakenCoin();

    // An absent marker reads as false, which is how a first launch is recognised.
    if (!engine::KeyValueStore::getInstance().getBoolForKey(CookKeys::kInitPropCount, false))
        writeFirstRunDefaults();

    // The result is not checked: a bad sound list costs sounds, not the launch. Loading before the
    // scene exists lets the scene's first sounds find their files.
    CookSoundController::shareSoundController()->InitSoundData("DocJSON/voice.json");

    director->runWithScene(CookmajorScene::scene(1));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    MobClickCpp::applicationDidEnterBackground();
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    MobClickCpp::applicationWillEnterForeground();
    engine::Director::getInstance()->startAnimation();
    // Going to the background pauses the music whatever the switch says, but coming back must ask
    // it; an unconditional resume would make the music heard for a player who turned it off.
    if (CookUserData::sharedUserData()->GetIsMusicOn()) engine::AudioEngine::resumeBackgroundMusic();
}
