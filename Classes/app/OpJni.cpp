#include "Classes/app/OpJni.h"

#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/play/CookResurrection.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

int OpJni::_coinsReward = 0;
bool OpJni::_isConnSucc = false;

namespace {

const char* const kPayoutKey = "OpJni.videoPayout";

// Target of the scheduled payout; not a node, so scene changes do not pause or drop it.
int g_payoutTarget;

void ignored(const char* command) {
    engine::Log::info("OpJni: %s ignored (no phone side on the desktop)", command);
}

void cancelPayout() {
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unschedule(kPayoutKey, &g_payoutTarget);
}

}  // namespace

// A phone's side answers the back key on the main menu by closing the app; this one does the
// same, through the exit callback the phone would call.
bool OpJni::callOnBackPressed() {
    engine::Log::info("OpJni: callOnBackPressed closes the game");
    Java_com_tarnwick_OpMain_exitApp(nullptr, nullptr);
    return true;
}

void OpJni::callToMarket() {
    ignored("callToMarket");
}
void OpJni::callShare() {
    ignored("callShare");
}
void OpJni::showGiftAd() {
    ignored("showGiftAd");
}

bool OpJni::callIsVideoReady() {
    return CookSettings::getInstance().videoReady();
}

void OpJni::callVideoPlay() {
    if (!CookSettings::getInstance().videoReady()) {
        ignored("callVideoPlay");
        return;
    }
    if (isVideoPlaying()) {
        engine::Log::info("OpJni: callVideoPlay ignored, a video is already playing");
        return;
    }
    const CookSettings& settings = CookSettings::getInstance();
    int coins = settings.videoRewardCoins();
    engine::Log::info("OpJni: playing a pretend video; %d coins in %.1f s", coins,
                      settings.videoDelaySeconds());
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [coins](float) { Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, coins); }, &g_payoutTarget,
        static_cast<float>(settings.videoDelaySeconds()), false, kPayoutKey);
}

void OpJni::callVideoPlay(engine::Node*) {
    callVideoPlay();
}

void OpJni::callOfferWall() {
    ignored("callOfferWall");
}
bool OpJni::hasOffer() {
    return false;
}
bool OpJni::hasIcon() {
    return false;
}
void OpJni::showIcon(float, float, float, float) {
    ignored("showIcon");
}
void OpJni::hiddenIcon() {}
void OpJni::setLevel(int) {}
void OpJni::toaWakenCoin() {}
void OpJni::callStartRewardAwaken() {}

int OpJni::onEvent(const std::string& event, const std::string& key, int value) {
    CookAnalyticsLog::getInstance().append(event, key, value);
    return 0;
}

bool OpJni::isVideoPlaying() {
    return engine::Director::hasInstance() &&
           engine::Director::getInstance()->getScheduler()->isScheduled(kPayoutKey, &g_payoutTarget);
}

void OpJni::reset() {
    cancelPayout();
    _coinsReward = 0;
    _isConnSucc = false;
}

void Java_com_tarnwick_OpMain_coinsReward(void*, void*, int amount) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* gameLayer = scene ? scene->getChildByTag(CookGameScene::kTag) : nullptr;
    if (engine::Node* shown = gameLayer ? gameLayer->getChildByTag(CookGameScene::kTagContinue) : nullptr) {
        // A video watched from the continue offer pays with the continue, not with coins.
        engine::Log::info("OpJni: video reward for the continue offer");
        if (auto* offer = dynamic_cast<CookResurrection*>(shown)) offer->callvedioCallFunc();
        return;
    }
    if (amount <= 0) return;
    OpJni::_coinsReward = amount;
    // Hook: add a new CookRewardLayer to the running scene at z-order 10000 once it exists.
    engine::Log::info("OpJni: %d coins pending", amount);
}

void Java_com_tarnwick_OpMain_signSucc(void*, void*) {
    OpJni::_isConnSucc = true;
}

void Java_com_tarnwick_OpMain_exitApp(void*, void*) {
    MobClickCpp::end();
    engine::Director::getInstance()->end();
}
