#include "Classes/screens/CookmajorScene.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/UINameUtil.h"
#include "Classes/play/CookGameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"

int CookmajorScene::toLanch = 0;

namespace {

const char* const kButtons[] = {"btn_play", "btn_like", "btn_share", "CheckBox_sound", "CheckBox_music"};
const int kButtonTags[] = {CookmajorScene::kTagPlay, CookmajorScene::kTagLike, CookmajorScene::kTagShare,
                           CookmajorScene::kTagSound, CookmajorScene::kTagMusic};

}  // namespace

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
    ui_ = nullptr;
    busy_ = false;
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
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(win.width / size.width);
            background->setScaleY(win.height / size.height);
        }
        addChild(background);
    }

    engine::Widget* root = engine::LayoutReader::getInstance()->load(kLayout);
    if (!root) {
        engine::Log::error("main menu: cannot load \"%s\"", kLayout);
        return false;
    }
    ui_ = engine::UILayer::create();
    ui_->addWidget(root);
    addChild(ui_);

    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        engine::Widget* widget = ui_->getWidgetByName(kButtons[i]);
        if (!widget) {
            engine::Log::warning("main menu: \"%s\" has no widget \"%s\"", kLayout, kButtons[i]);
            continue;
        }
        widget->setTag(kButtonTags[i]);
        widget->addTouchEventListener([this](engine::Widget* sender, engine::Widget::TouchEventType event) {
            mainBtCallback(sender, event);
        });
    }
    CookUserData* user = CookUserData::sharedUserData();
    // Selected means off.
    if (auto* sound = dynamic_cast<engine::CheckBox*>(ui_->getWidgetByName("CheckBox_sound")))
        sound->setSelected(!user->GetIsSoundOn());
    if (auto* music = dynamic_cast<engine::CheckBox*>(ui_->getWidgetByName("CheckBox_music")))
        music->setSelected(!user->GetIsMusicOn());

    engine::LayoutAnimationManager::getInstance()->play(root, "on");
    if (OpJni::hasIcon()) OpJni::showIcon(0.1f, 0.1f, 0.75f, 0.66f);
    scheduleOnce([](float) { OpJni::callStartRewardAwaken(); }, 0.5f, "callStartRewardAwaken");
    return true;
}

void CookmajorScene::onEnter() {
    engine::Layer::onEnter();
    CookSoundController::shareSoundController()->backgroundSound(101, true);
    CookUserData::sharedUserData()->currentLevel = 0;
}

void CookmajorScene::keyBackClicked() {
    OpJni::callOnBackPressed();
}

void CookmajorScene::mainBtCallback(engine::Widget* sender, engine::Widget::TouchEventType event) {
    if (busy_ || !sender) return;
    scaleAction(event, sender);
}

void CookmajorScene::scaleAction(engine::Widget::TouchEventType event, engine::Widget* widget) {
    using Type = engine::Widget::TouchEventType;
    switch (event) {
        case Type::Began:
            widget->runAction(engine::ScaleTo::create(0.1, 0.8f));
            break;
        case Type::Cancelled:
            widget->runAction(engine::ScaleTo::create(0.1, 1.0f));
            break;
        case Type::Ended:
            busy_ = true;
            widget->runAction(
                engine::Sequence::create({engine::ScaleTo::create(0.1, 1.0f),
                                          engine::CallFuncN::create([this, widget](engine::Node* node) {
                                              normalCallback(node, widget);
                                          })}));
            break;
        case Type::Moved:
            break;
    }
}

void CookmajorScene::normalCallback(engine::Node*, engine::Widget* widget) {
    switch (widget->getTag()) {
        case kTagPlay:
            busy_ = false;
            onPlay();
            break;
        case kTagLike:
            busy_ = false;
            onLike();
            break;
        case kTagShare:
            busy_ = false;
            onShare();
            break;
        case kTagSound:
            scheduleOnce([this](float) { busy_ = false; }, 0.2f, "unbusy");
            onSound();
            break;
        case kTagMusic:
            scheduleOnce([this](float) { busy_ = false; }, 0.2f, "unbusy");
            onMusic();
            break;
        default:
            busy_ = false;
            break;
    }
}

void CookmajorScene::onPlay() {
    OpJni::hiddenIcon();
    CookSoundController::shareSoundController()->effectSound("btnClick");
    // Until level selection exists, Play opens the level after the highest one won (the last level
    // once all are won).
    CookUserData* user = CookUserData::sharedUserData();
    const int maxLevel = std::atoi(CookConfigData::SharedConfigData()->getValueByKey("max_level").c_str());
    const int won = std::max(0, user->GetUnlockLevel());
    int level = won < std::numeric_limits<int>::max() ? won + 1 : won;
    if (maxLevel > 0) level = std::min(level, maxLevel);
    user->currentLevel = level;
    engine::Scene* scene = CookGameScene::scene();
    auto* game = scene ? static_cast<CookGameScene*>(scene->getChildByTag(CookGameScene::kTag)) : nullptr;
    if (!game || !game->getMapLayer()) {
        engine::Log::error("main menu: level %d cannot be played", level);
        user->currentLevel = 0;
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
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
    user->SetIsSoundOn(!user->GetIsSoundOn());
    CookSoundController::shareSoundController()->effectSound("btnClick");
}

void CookmajorScene::onMusic() {
    CookUserData* user = CookUserData::sharedUserData();
    const bool on = !user->GetIsMusicOn();
    user->SetIsMusicOn(on);
    if (on)
        engine::AudioEngine::resumeBackgroundMusic();
    else
        engine::AudioEngine::pauseBackgroundMusic();
    CookSoundController::shareSoundController()->effectSound("btnClick");
}
