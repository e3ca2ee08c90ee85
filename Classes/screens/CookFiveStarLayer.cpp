/*
 * Asks for a rating and then leads back to where the level was heading. The stored kIsFuhuo flag
 * is read once at creation and decides both the text shown and the destination. normalCallback
 * accepts one answer and raises the stored threshold; rating then opens the store and goes on in
 * CloseRate after a delay, while closing goes straight to CloseRateB. From there the player
 * reaches a continue, the lose screen or the win screen.
 */
#include "Classes/screens/CookFiveStarLayer.h"

#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookLoseLayer.h"
#include "Classes/screens/CookWinLayer.h"
#include "engine/base/Retained.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Widget.h"

namespace Layout = CookLayouts::Rate;

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::getInstance();
}

// Adds to the stored value, or to the default when none is stored yet, so answers accumulate:
// closing two prompts raises it by 5 + 5 = 10.
void raiseThreshold(int by) {
    store().setIntegerForKey(
        CookKeys::kHaveRateLevel,
        store().getIntegerForKey(CookKeys::kHaveRateLevel, CookKeys::kHaveRateLevelDefault) + by);
}

}  // namespace

CookFiveStarLayer* CookFiveStarLayer::create() {
    auto* layer = new CookFiveStarLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

CookFiveStarLayer* CookFiveStarLayer::show(CookGameScene* scene) {
    if (!scene || scene->getChildByTag(CookGameScene::kTagRating)) return nullptr;
    CookFiveStarLayer* prompt = create();
    if (!prompt) return nullptr;
    prompt->setCookGameScene(scene);
    scene->addChild(prompt, CookGameScene::kZResult, CookGameScene::kTagRating);
    return prompt;
}

bool CookFiveStarLayer::init() {
    // Needed even when the layout is missing, since leaveWithoutLayout calls CloseRateB, which
    // picks its destination by this flag.
    m_continueVariant = store().getBoolForKey(CookKeys::kIsFuhuo, false);
    if (!initDialog(Layout::kFile, false)) return false;
    // Both buttons share one handler; it tells them apart by the tags that addButton sets.
    auto pressed = [this](engine::Widget* widget) { normalCallback(widget); };
    addButton(Layout::kRate.name, Layout::kRate.tag, pressed);
    addButton(Layout::kClose.name, Layout::kClose.tag, pressed);
    if (engine::Widget* text = widget(Layout::kContinueText.name)) text->setVisible(m_continueVariant);
    if (engine::Widget* text = widget(Layout::kRateText.name)) text->setVisible(!m_continueVariant);
    return true;
}

void CookFiveStarLayer::normalCallback(engine::Widget* widget) {
    // One answer: a press while the store page is in front changes nothing.
    if (m_answered) return;
    CookSoundController::shareSoundController()->effectSound("btnClick");
    if (widget->getTag() == Layout::kRate.tag) {
        m_answered = true;
        raiseThreshold(10);
        toRateNoGold();
    } else if (widget->getTag() == Layout::kClose.tag) {
        m_answered = true;
        raiseThreshold(5);
        CloseRateB();
    }
}

void CookFiveStarLayer::toRateNoGold() {
    // Stored before the store page opens, so the answer stands whatever the player does there.
    store().setBoolForKey(CookKeys::kHaveRate, true);
    OpJni::callToMarket();
    // The timer belongs to this prompt, which therefore has to stay on the stage until CloseRate
    // runs.
    scheduleOnce([this](float dt) { CloseRate(dt); }, kRateDelay, "rate.close");
}

void CookFiveStarLayer::CloseRate(float) {
    if (m_continueVariant) {
        // fuhuo closes the prompt itself, so nothing may follow it here.
        fuhuo();
        return;
    }
    engine::Retained keep(this);
    toWinScreen();
    close();
}

// Also the way out of a prompt without a layout; the threshold then stays as it was, because only
// normalCallback raises it.
void CookFiveStarLayer::CloseRateB() {
    engine::Retained keep(this);
    if (m_continueVariant) {
        close();
        if (CookGameScene* scene = CookGameScene::running()) CookLoseLayer::show(scene);
        return;
    }
    toWinScreen();
    close();
}

void CookFiveStarLayer::fuhuo() {
    CookUserData::sharedUserData()->CountContinue();
    // Keeps the prompt alive past close, until the level has been told to go on.
    engine::Retained keep(this);
    close();
    if (CookGameScene* scene = CookGameScene::running())
        if (CookGameLayer* layer = scene->getGameLayer()) layer->GameResurrection();
}

void CookFiveStarLayer::toWinScreen() {
    if (CookGameScene* scene = CookGameScene::running()) {
        if (CookGameLayer* layer = scene->getGameLayer()) {
            // With a level layer running, the win screen is left to that layer, and the code below
            // must not add a second one.
            layer->toWinlayer();
            return;
        }
    }
    // Reached when no game scene is running or it has no level layer: the win is reported here and
    // the screen goes onto whatever scene is running.
    OpJni::onEvent("win_level", "level_id", CookUserData::sharedUserData()->currentLevel);
    if (CookWinLayer* win = CookWinLayer::create()) {
        win->setCookGameScene(m_gameScene);
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->addChild(win, CookGameScene::kZResult, CookGameScene::kTagWin);
    }
}
