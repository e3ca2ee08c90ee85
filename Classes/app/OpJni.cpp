/*
 * Plays the phone's part for the game: commands are noted in a list, and a pretend video or offer
 * wall pays out later through a one-shot timer on the Director's scheduler. That timer is also the
 * only record that a video is playing or the wall is open. When it fires, the coin-reward callback
 * either completes the continue offer on the game layer or stores the amount in _coinsReward and
 * opens the reward popup. Analytics events bypass the command list and go straight to the log.
 */
#include "Classes/app/OpJni.h"

#include <string>
#include <vector>

#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/play/CookResurrection.h"
#include "Classes/screens/CookRewardLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

int OpJni::_coinsReward = 0;
bool OpJni::_isConnSucc = false;

namespace {

const char* const kPayoutKey = "OpJni.videoPayout";
const char* const kOfferPayoutKey = "OpJni.offerPayout";

// Target of the scheduled payouts; not a node, so scene changes do not pause or drop them.
int g_payoutTarget;

std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

void called(const char* command) {
    calls().emplace_back(command);
}

// The command is still noted, so commandCount() includes ignored ones.
void ignored(const char* command) {
    called(command);
    engine::Log::info("OpJni: %s ignored (no phone side on the desktop)", command);
}

// A payout is identified by its key together with the address of g_payoutTarget, so scheduling,
// asking and cancelling must all use the same pair. Without a Director nothing can be pending.
bool payoutPending(const char* key) {
    return engine::Director::hasInstance() &&
           engine::Director::getInstance()->getScheduler()->isScheduled(key, &g_payoutTarget);
}

// The phone side pays through the coin-reward callback, a while after the video or the offer wall.
void schedulePayout(const char* key, int coins, double seconds) {
    // The amount is captured by value, so a setting changed during the delay does not alter a
    // payout already on its way. The two keys let a video and an offer wall be pending together.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [coins](float) { Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, coins); }, &g_payoutTarget,
        static_cast<float>(seconds), false, key);
}

void cancelPayouts() {
    if (!engine::Director::hasInstance()) return;
    for (const char* key : {kPayoutKey, kOfferPayoutKey})
        engine::Director::getInstance()->getScheduler()->unschedule(key, &g_payoutTarget);
}

}  // namespace

// A phone's side answers the back key on the main menu by closing the app; this one does the
// same, through the exit callback the phone would call.
bool OpJni::callOnBackPressed() {
    called("callOnBackPressed");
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
    called("callVideoPlay");
    // Checked after the command is noted: two calls during one delay count as two commands but
    // lead to a single payout.
    if (isVideoPlaying()) {
        engine::Log::info("OpJni: callVideoPlay ignored, a video is already playing");
        return;
    }
    const CookSettings& settings = CookSettings::getInstance();
    engine::Log::info("OpJni: playing a pretend video; %d coins in %.1f s", settings.videoRewardCoins(),
                      settings.videoDelaySeconds());
    schedulePayout(kPayoutKey, settings.videoRewardCoins(), settings.videoDelaySeconds());
}

// The node is not used. Forwarding without noting anything here keeps the command counted once.
void OpJni::callVideoPlay(engine::Node*) {
    callVideoPlay();
}

void OpJni::callOfferWall() {
    const CookSettings& settings = CookSettings::getInstance();
    if (!settings.offerWall()) {
        ignored("callOfferWall");
        return;
    }
    called("callOfferWall");
    // As with the video, a call while the wall is open is noted but starts no second timer.
    if (payoutPending(kOfferPayoutKey)) {
        engine::Log::info("OpJni: callOfferWall ignored, the offer wall is open");
        return;
    }
    engine::Log::info("OpJni: opening a pretend offer wall; %d coins in %.1f s", settings.offerWallCoins(),
                      settings.offerWallDelaySeconds());
    schedulePayout(kOfferPayoutKey, settings.offerWallCoins(), settings.offerWallDelaySeconds());
}
bool OpJni::hasOffer() {
    return CookSettings::getInstance().offerWall();
}
bool OpJni::hasIcon() {
    return false;
}
void OpJni::showIcon(float, float, float, float) {
    ignored("showIcon");
}
void OpJni::hiddenIcon() {
    called("hiddenIcon");
}
void OpJni::setLevel(int) {
    called("setLevel");
}
void OpJni::toaWakenCoin() {
    called("toaWakenCoin");
}
void OpJni::callStartRewardAwaken() {
    called("callStartRewardAwaken");
}

int OpJni::onEvent(const std::string& event, const std::string& key, int value) {
    CookAnalyticsLog::getInstance().append(event, key, value);
    return 0;
}

bool OpJni::isVideoPlaying() {
    return payoutPending(kPayoutKey);
}

bool OpJni::isOfferWallOpen() {
    return payoutPending(kOfferPayoutKey);
}

const std::vector<std::string>& OpJni::commands() {
    return calls();
}

int OpJni::commandCount(const std::string& command) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const std::string& c : calls()) n += c == command;
    return n;
}

void OpJni::reset() {
    // A timer left running would still pay coins or open a popup after the reset.
    cancelPayouts();
    calls().clear();
    _coinsReward = 0;
    _isConnSucc = false;
}

void Java_com_tarnwick_OpMain_coinsReward(void*, void*, int amount) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The continue offer is looked for as a child of the game layer, itself a child of the running
    // scene. With no scene or no game layer the search ends in null and the coin path below
    // decides.
    engine::Node* gameLayer = scene ? scene->getChildByTag(CookGameScene::kTag) : nullptr;
    if (engine::Node* shown = gameLayer ? gameLayer->getChildByTag(CookGameScene::kTagContinue) : nullptr) {
        // A video watched from the continue offer pays with the continue, not with coins.
        engine::Log::info("OpJni: video reward for the continue offer");
        // This path does not look at the amount, so a video set to pay 0 coins still grants the
        // continue. It returns even if the tagged node is of another type, and then no coins are
        // paid either.
        if (auto* offer = dynamic_cast<CookResurrection*>(shown)) offer->callvedioCallFunc();
        return;
    }
    // Without a running scene there is nowhere to show the popup, so the reward is dropped and
    // _coinsReward keeps its value.
    if (amount <= 0 || !scene) return;
    // Set before the popup is created, because the popup is what credits this amount.
    OpJni::_coinsReward = amount;
    engine::Log::info("OpJni: %d coins rewarded", amount);
    if (CookRewardLayer* popup = CookRewardLayer::create()) scene->addChild(popup, CookRewardLayer::kZOrder);
}

void Java_com_tarnwick_OpMain_signSucc(void*, void*) {
    OpJni::_isConnSucc = true;
}

void Java_com_tarnwick_OpMain_exitApp(void*, void*) {
    // Analytics ends first, so its "end" entry is appended before the Director is told to stop.
    MobClickCpp::end();
    engine::Director::getInstance()->end();
}
