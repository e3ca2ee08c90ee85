/*
 * Turns the buttons of the pause dialog into effects on the stored settings and on the paused
 * level. The two switches act at once: they flip the stored setting and redraw the boxes. The
 * three ways out take two steps: normalCallback records the choice in m_pending and hands popOut a
 * callback, and that callback, removecallBack2, dispatches on the recorded value. Each exit then
 * takes the dialog down first and calls the game scene last, if one was set.
 */
#include "Classes/screens/CooksuspendLayer.h"

#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookLayouts.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Retained.h"
#include "engine/ui/CheckBox.h"

namespace Layout = CookLayouts::Paused;

CooksuspendLayer* CooksuspendLayer::create() {
    auto* layer = new CooksuspendLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CooksuspendLayer::init() {
    if (!initDialog(Layout::kFile, true)) return false;
    auto pressed = [this](engine::Widget* widget) { normalCallback(widget); };
    for (const CookWidget& button :
         {Layout::kResume, Layout::kRestart, Layout::kMenu, Layout::kSound, Layout::kMusic})
        addButton(button.name, button.tag, pressed);
    showSwitches();
    return true;
}

void CooksuspendLayer::onEnter() {
    CookDialogLayer::onEnter();
    OpJni::onEvent("into_pause_level", "into_pause_level", 1);
}

void CooksuspendLayer::showSwitches() {
    CookUserData* user = CookUserData::sharedUserData();
    // The cast gives null when the widget is absent or is no CheckBox, and that switch is then
    // left alone.
    if (auto* box = dynamic_cast<engine::CheckBox*>(getButton(Layout::kSound.tag)))
        box->setSelected(!user->GetIsSoundOn());
    if (auto* box = dynamic_cast<engine::CheckBox*>(getButton(Layout::kMusic.tag)))
        box->setSelected(!user->GetIsMusicOn());
}

void CooksuspendLayer::normalCallback(engine::Widget* widget) {
    CookUserData* user = CookUserData::sharedUserData();
    const int tag = widget->getTag();
    if (tag == Layout::kSound.tag) {
        user->SetIsSoundOn(!user->GetIsSoundOn());
        showSwitches();
    } else if (tag == Layout::kMusic.tag) {
        const bool on = !user->GetIsMusicOn();
        user->SetIsMusicOn(on);
        // The sound branch just stores its flag; music is also paused or resumed in the engine
        // here.
        if (on)
            engine::AudioEngine::resumeBackgroundMusic();
        else
            engine::AudioEngine::pauseBackgroundMusic();
        showSwitches();
    } else if (tag == Layout::kMenu.tag || tag == Layout::kResume.tag || tag == Layout::kRestart.tag) {
        // The screen takes presses again at once, but the first way out stands while it pops out.
        if (m_pending) return;
        // Nothing in this class sets m_pending back to 0, so Menu pressed after Resume is ignored
        // while the dialog leaves.
        m_pending = tag == Layout::kMenu.tag     ? kActionMenu
                    : tag == Layout::kResume.tag ? kActionResume
                                                 : kActionRestart;
        popOut([this] { removecallBack2(); });
    }
}

void CooksuspendLayer::removecallBack2() {
    switch (m_pending) {
        case kActionMenu:
            onMenu();
            break;
        case kActionRestart:
            onRetry();
            break;
        case kActionResume:
            onResume();
            break;
        default:
            break;
    }
}

void CooksuspendLayer::onResume() {
    // Closing may drop the last reference to this dialog, so keep holds one until the method
    // returns, and the scene is copied to a local beforehand.
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    close();
    if (scene) scene->resumeGame();
}

void CooksuspendLayer::onRetry() {
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    removeFromParent();
    // EndGameState is called on the restart path alone; the flag below tells a restart (true) from
    // a return to the menu (false).
    CookUserData::sharedUserData()->EndGameState(1);
    if (scene) scene->leaveThroughLoading(true);
}

void CooksuspendLayer::onMenu() {
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    removeFromParent();
    if (scene) scene->leaveThroughLoading(false);
}
