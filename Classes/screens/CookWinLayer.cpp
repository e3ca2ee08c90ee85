/*
 * Shows the result of a won level and leads on from it. init() silences the music and builds the
 * dialog; once it has popped in, addCallBack() schedules one effect per star and starts the
 * layout's own animation. A button press is stored in m_pending and carried out only after the
 * pop-out, when removecallBack2() ends in leave(). That moves currentLevel on if asked, removes
 * the screen and hands over to the game scene.
 */
#include "Classes/screens/CookWinLayer.h"

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/MobClickCpp.h"
#include "Classes/board/MyArmature.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookLayouts.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Retained.h"
#include "engine/ui/AtlasLabel.h"

namespace Layout = CookLayouts::Win;

namespace {

CookSoundController* sound() {
    return CookSoundController::shareSoundController();
}

}  // namespace

CookWinLayer* CookWinLayer::create() {
    auto* layer = new CookWinLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

CookWinLayer* CookWinLayer::show(CookGameScene* scene) {
    if (!scene || scene->getChildByTag(CookGameScene::kTagWin)) return nullptr;
    CookWinLayer* win = create();
    if (!win) return nullptr;
    // Set only after create(), so init() cannot use the game scene; leave() needs it to go on to
    // the loading screen.
    win->setCookGameScene(scene);
    scene->addChild(win, CookGameScene::kZResult, CookGameScene::kTagWin);
    return win;
}

bool CookWinLayer::init() {
    // The setting is remembered as it was on opening, so onExit() resumes the music only if it was
    // paused here, even when the setting has changed since.
    m_musicWasOn = CookUserData::sharedUserData()->GetIsMusicOn();
    if (m_musicWasOn) engine::AudioEngine::pauseBackgroundMusic();
    sound()->effectSound("win");

    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The effect file stays registered between win screens, so a later one skips adding it.
    if (!armatures->isFileRegistered(kStarEffectFile)) armatures->addArmatureFileInfo(kStarEffectFile);
    if (!initDialog(Layout::kFile, true)) return false;
    auto pressed = [this](engine::Widget* widget) { normalCallback(widget); };
    addButton(Layout::kNext.name, Layout::kNext.tag, pressed);
    addButton(Layout::kMenu.name, Layout::kMenu.tag, pressed);
    if (auto* level = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kLevel.name)))
        level->setStringValue(std::to_string(CookUserData::sharedUserData()->currentLevel));
    return true;
}

void CookWinLayer::onEnter() {
    CookDialogLayer::onEnter();
    // currentLevel is still the level just won here; leave() may raise it afterwards.
    MobClickCpp::finishLevel(std::to_string(CookUserData::sharedUserData()->currentLevel));
}

void CookWinLayer::onExit() {
    CookDialogLayer::onExit();
    if (m_musicWasOn) engine::AudioEngine::resumeBackgroundMusic();
    sound()->backgroundSound(CookSoundController::kMenuMusic, true);
}

// --- the stars ---

void CookWinLayer::addCallBack() {
    const int stars =
        CookUserData::sharedUserData()->GetLevelStarNum(CookUserData::sharedUserData()->currentLevel);
    // Stars count from 1 and the layout's array from 0, hence the - 1.
    auto hide = [this](int star) {
        if (engine::Widget* image = widget(Layout::kStars[star - 1].name)) image->setVisible(false);
    };
    switch (stars) {
        case 0:
            hide(1);
            hide(2);
            hide(3);
            break;
        case 1:
            scheduleOnce([this](float dt) { playStar1(dt); }, 0.01f, "win.star1");
            hide(2);
            hide(3);
            break;
        // With two stars, for example, the effects start at 0.01 s and 0.51 s, half a second
        // apart, and the third image is hidden.
        case 2:
            scheduleOnce([this](float dt) { playStar1(dt); }, 0.01f, "win.star1");
            scheduleOnce([this](float dt) { playStar2(dt); }, 0.51f, "win.star2");
            hide(3);
            break;
        default:
            // Three, or a stored value out of range.
            scheduleOnce([this](float dt) { playStar1(dt); }, 0.01f, "win.star1");
            scheduleOnce([this](float dt) { playStar2(dt); }, 0.51f, "win.star2");
            scheduleOnce([this](float dt) { playStar3(dt); }, 1.01f, "win.star3");
            break;
    }
    // Runs alongside the scheduled effects whatever the number of stars, and its end starts the
    // "on" animation.
    playAnimation(CookLayouts::kStar, [this] { starCallback(); });
}

void CookWinLayer::starCallback() {
    playAnimation(CookLayouts::kOn, nullptr);
}

void CookWinLayer::playStar1(float) {
    playStar(1);
}

void CookWinLayer::playStar2(float) {
    playStar(2);
}

void CookWinLayer::playStar3(float) {
    playStar(3);
}

// `star` must be 1 to 3, as it indexes three-element arrays without a check.
void CookWinLayer::playStar(int star) {
    static const char* const kSounds[3] = {"ui_winstar1", "ui_winstar2", "ui_winstar3"};
    static const float kRotation[3] = {-15, 0, 15};
    sound()->effectSound(kSounds[star - 1]);
    MyArmature* effect = MyArmature::create(kStarEffect);
    if (!effect) return;
    engine::Widget* image = widget(Layout::kStars[star - 1].name);
    engine::Widget* place = widget(Layout::kStarPlaces[star - 1].name);
    // The star's place in the frame that holds it, on the screen.
    engine::Vec2 at = image ? image->getPosition() : engine::Vec2();
    // The image's position is relative to its frame, so it goes to screen coordinates first and
    // then into this layer's. Without the frame, the image's position is taken as a screen
    // position.
    if (place) at = place->convertToWorldSpace(at);
    effect->setPosition(convertToNodeSpace(at));
    effect->setRotation(kRotation[star - 1]);
    addChild(effect, kZStarEffect);
    effect->setMovementListener([this](engine::Armature* armature, engine::Armature::MovementEvent type,
                                       const std::string& name) { playStarCallBack(armature, type, name); });
    // A movement that did not start will report no completion, so the effect is removed at once
    // instead of staying on screen.
    if (!MyArmature::playMovement(effect, kStarEffectMovement)) effect->removeFromParent();
}

void CookWinLayer::playStarCallBack(engine::Armature* armature, engine::Armature::MovementEvent type,
                                    const std::string&) {
    // Other movement events leave the effect in place until it has played through.
    if (type == engine::Armature::MovementEvent::Complete) armature->removeFromParent();
}

// --- the buttons ---

void CookWinLayer::normalCallback(engine::Widget* widget) {
    // The first choice stands while the screen pops out.
    if (m_pending) return;
    // A widget with neither tag leaves m_pending at 0, so a later press of a real button still
    // counts.
    if (widget->getTag() == Layout::kNext.tag)
        m_pending = kActionNext;
    else if (widget->getTag() == Layout::kMenu.tag)
        m_pending = kActionMenu;
    else
        return;
    popOut([this] { removecallBack2(); });
}

void CookWinLayer::removecallBack2() {
    // Either way out takes the screen away: nothing of it may be read after.
    if (m_pending == kActionNext)
        onNext();
    else if (m_pending == kActionMenu)
        onMenu();
}

void CookWinLayer::onNext() {
    leave(true);
}

// Also reached through leaveWithoutLayout(), without a button press or m_pending.
void CookWinLayer::onMenu() {
    leave(false);
}

void CookWinLayer::leave(bool next) {
    // Keeps this screen alive past removeFromParent(), which may drop the last reference, until
    // the function returns.
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    sound()->effectSound("btnClick");
    if (next) {
        // The last level stays the current one.
        CookUserData* user = CookUserData::sharedUserData();
        // The level count stored with the user comes first; the configuration's is used while that
        // one is not positive.
        const int levels =
            user->getMaxLevel() > 0 ? user->getMaxLevel() : CookConfigData::SharedConfigData()->getMaxLevel();
        // With 99 levels, 98 becomes 99, but at 99 the test 100 <= 99 fails and the level stays,
        // so Next plays it again.
        if (user->currentLevel + 1 <= levels) ++user->currentLevel;
    }
    removeFromParent();
    if (scene) scene->leaveThroughLoading(next);
}
