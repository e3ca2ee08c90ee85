/*
 * Builds the main menu and routes its five buttons. Setup loads the names and data tables first,
 * then the picture, the layout and the buttons; a missing layout makes creation fail, while a
 * missing picture is only left out. The sound and music settings live in CookUserData: the two
 * switches are set from it once, and their handlers flip the stored values. Play leaves for level
 * selection, and the other buttons keep the menu up.
 */
#include "Classes/screens/CookmajorScene.h"

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/UINameUtil.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"

// Shared by all menus: scene() sets it before it creates the layer, while a direct create() leaves
// the previous value.
int CookmajorScene::toLanch = 0;

namespace {

namespace Layout = CookLayouts::Main;
constexpr const char* kLayout = Layout::kFile;

}  // namespace

// The layer is made before the scene, so a menu that cannot be set up returns null without leaving
// an empty scene behind.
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

// A false return makes create() release the layer and give null. The data tables loaded by then
// stay loaded, as they belong to shared objects.
bool CookmajorScene::init() {
    ui_ = nullptr;
    buttons_.setBusy(false);
    UINameUtil::sharedUINameUtil()->initData();
    InitData();
    if (!InitBG()) return false;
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

bool CookmajorScene::InitBG() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* background = engine::Sprite::create("mainBG/Main.jpg");
    if (background) {
        background->setPosition(engine::Vec2(origin.x + win.width / 2, origin.y + win.height / 2));
        const engine::Size size = background->getContentSize();
        // The check avoids a division by zero for an empty picture. Each axis is stretched on its
        // own, so the picture fills the window without keeping its proportions: 720 wide in a
        // window of 1080 gives 1.5.
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(win.width / size.width);
            background->setScaleY(win.height / size.height);
        }
        addChild(background);
    }

    // Everything after this needs the layout, so its absence ends the setup, with the file named
    // in the log.
    engine::Widget* root = engine::LayoutReader::getInstance()->load(kLayout);
    if (!root) {
        engine::Log::error("main menu: cannot load \"%s\"", kLayout);
        return false;
    }
    ui_ = engine::UILayer::create();
    ui_->addWidget(root);
    addChild(ui_);

    // All five buttons get the same callback, and normalCallback picks the handler by tag. A new
    // button therefore needs an entry here and a case there; without the case its press does
    // nothing.
    for (const CookWidget& button :
         {Layout::kPlay, Layout::kLike, Layout::kShare, Layout::kSound, Layout::kMusic}) {
        const bool toggle = button.tag == Layout::kSound.tag || button.tag == Layout::kMusic.tag;
        buttons_.add(
            ui_, kLayout, button.name, button.tag, [this](engine::Widget* widget) { normalCallback(widget); },
            toggle ? CookLayoutButtons::Style::menuSwitch() : CookLayoutButtons::Style::menu());
    }
    CookUserData* user = CookUserData::sharedUserData();
    // Selected means off.
    if (auto* sound = dynamic_cast<engine::CheckBox*>(ui_->getWidgetByName(Layout::kSound.name)))
        sound->setSelected(!user->GetIsSoundOn());
    if (auto* music = dynamic_cast<engine::CheckBox*>(ui_->getWidgetByName(Layout::kMusic.name)))
        music->setSelected(!user->GetIsMusicOn());

    engine::LayoutAnimationManager::getInstance()->play(root, CookLayouts::kOn);
    // The icon shown here is taken down in onPlay; the like, share, sound and music handlers leave
    // it up.
    if (OpJni::hasIcon()) OpJni::showIcon(0.1f, 0.1f, 0.75f, 0.66f);
    // The callback captures nothing, so it does not depend on the state of this layer.
    scheduleOnce([](float) { OpJni::callStartRewardAwaken(); }, 0.5f, "callStartRewardAwaken");
    return true;
}

// Done on entry rather than in init, so it also happens when an existing menu is entered again.
// Level 0 means that no level is chosen; CooklevelRewardLayer::isDue, for one, is false for it.
void CookmajorScene::onEnter() {
    engine::Layer::onEnter();
    CookSoundController::shareSoundController()->backgroundSound(CookSoundController::kMenuMusic, true);
    CookUserData::sharedUserData()->currentLevel = 0;
}

// The back key is passed to the platform side, and the menu takes no step of its own to close.
void CookmajorScene::keyBackClicked() {
    OpJni::callOnBackPressed();
}

// The case labels are the layout's compile-time tags, so two buttons with the same tag would not
// compile here. An unknown tag is ignored.
void CookmajorScene::normalCallback(engine::Widget* widget) {
    switch (widget->getTag()) {
        case Layout::kPlay.tag:
            onPlay();
            break;
        case Layout::kLike.tag:
            onLike();
            break;
        case Layout::kShare.tag:
            onShare();
            break;
        case Layout::kSound.tag:
            onSound();
            break;
        case Layout::kMusic.tag:
            onMusic();
            break;
        default:
            break;
    }
}

void CookmajorScene::onPlay() {
    OpJni::hiddenIcon();
    CookSoundController::shareSoundController()->effectSound("btnClick");
    // The running scene is replaced only once level selection exists. If it cannot be built, the
    // menu stays up and the log says so.
    if (engine::Scene* levels = CookSelevtLevelScene::scene())
        engine::Director::getInstance()->replaceScene(levels);
    else
        engine::Log::error("main menu: level selection cannot be shown");
}

void CookmajorScene::onLike() {
    CookSoundController::shareSoundController()->effectSound("btnClick");
    OpJni::callToMarket();
}

void CookmajorScene::onShare() {
    CookSoundController::shareSoundController()->effectSound("btnClick");
    OpJni::callShare();
}

void CookmajorScene::onSound() {
    CookUserData* user = CookUserData::sharedUserData();
    // The setting changes before the click is requested, so the click is played under the new
    // setting.
    user->SetIsSoundOn(!user->GetIsSoundOn());
    CookSoundController::shareSoundController()->effectSound("btnClick");
}

void CookmajorScene::onMusic() {
    CookUserData* user = CookUserData::sharedUserData();
    const bool on = !user->GetIsMusicOn();
    user->SetIsMusicOn(on);
    // The music is paused rather than stopped, so switching it back on continues the track where
    // it was. The new value is kept in a local so that the stored setting and the player follow
    // the same decision.
    if (on)
        engine::AudioEngine::resumeBackgroundMusic();
    else
        engine::AudioEngine::pauseBackgroundMusic();
    CookSoundController::shareSoundController()->effectSound("btnClick");
}
