/*
 * Shows the result of a lost level and leads out of it by one of two ways. A press is stored as
 * the pending action, the dialog pops out, and only then does the stored action remove the layer
 * and ask the game scene to leave through the loading screen. The music state read at creation
 * decides both the pause and the later resume.
 */
#include "Classes/screens/CookLoseLayer.h"

#include <string>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookLayouts.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Retained.h"
#include "engine/ui/AtlasLabel.h"

namespace Layout = CookLayouts::Lose;

CookLoseLayer* CookLoseLayer::create() {
    auto* layer = new CookLoseLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// Returns null without a scene, or when the scene already has a child with the lose tag. The scene
// is handed over before addChild, so it is known by the time the layer is entered.
CookLoseLayer* CookLoseLayer::show(CookGameScene* scene) {
    if (!scene || scene->getChildByTag(CookGameScene::kTagLose)) return nullptr;
    CookLoseLayer* lose = create();
    if (!lose) return nullptr;
    lose->setCookGameScene(scene);
    scene->addChild(lose, CookGameScene::kZResult, CookGameScene::kTagLose);
    return lose;
}

bool CookLoseLayer::init() {
    // Remembered so that onExit resumes only music that was on here; a player who had it off hears
    // none afterwards.
    m_musicWasOn = CookUserData::sharedUserData()->GetIsMusicOn();
    if (m_musicWasOn) engine::AudioEngine::pauseBackgroundMusic();
    CookSoundController::shareSoundController()->effectSound("lose");

    if (!initDialog(Layout::kFile, true)) return false;
    auto pressed = [this](engine::Widget* widget) { normalCallback(widget); };
    addButton(Layout::kRestart.name, Layout::kRestart.tag, pressed);
    addButton(Layout::kMenu.name, Layout::kMenu.tag, pressed);
    if (auto* level = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kLevel.name))) {
        level->setStringValue(std::to_string(CookUserData::sharedUserData()->currentLevel));
        level->setScale(0.8f);
    }
    return true;
}

// The failed level is reported on entering rather than in init, so a layer that is created but not
// shown reports nothing.
void CookLoseLayer::onEnter() {
    CookDialogLayer::onEnter();
    MobClickCpp::failLevel(std::to_string(CookUserData::sharedUserData()->currentLevel));
}

void CookLoseLayer::onExit() {
    CookDialogLayer::onExit();
    if (m_musicWasOn) engine::AudioEngine::resumeBackgroundMusic();
}

// Only stores the choice; the work waits for the end of the pop-out. A tag other than the two
// buttons' leaves nothing pending and the dialog stays up.
void CookLoseLayer::normalCallback(engine::Widget* widget) {
    // The first choice stands while the screen pops out.
    if (m_pending) return;
    if (widget->getTag() == Layout::kRestart.tag)
        m_pending = kActionRetry;
    else if (widget->getTag() == Layout::kMenu.tag)
        m_pending = kActionMenu;
    else
        return;
    popOut([this] { removecallBack2(); });
}

void CookLoseLayer::removecallBack2() {
    // Either way out takes the screen away: nothing of it may be read after.
    if (m_pending == kActionMenu)
        onMenu();
    else if (m_pending == kActionRetry)
        onRetry();
}

void CookLoseLayer::onRetry() {
    // removeFromParent may drop the last reference to the layer while its own method is still
    // running; this one keeps it alive until the method returns.
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    CookSoundController::shareSoundController()->effectSound("btnClick");
    removeFromParent();
    if (scene) scene->leaveThroughLoading(true);
}

// Differs from onRetry only in the false it passes on. It is also what leaveWithoutLayout runs, so
// it must work without a button press; without a scene it just removes the layer.
void CookLoseLayer::onMenu() {
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    CookSoundController::shareSoundController()->effectSound("btnClick");
    removeFromParent();
    if (scene) scene->leaveThroughLoading(false);
}
