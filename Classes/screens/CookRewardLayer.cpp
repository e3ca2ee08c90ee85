/*
 * Pays out a coin reward and shows it for a short while. Entering starts two timers: one runs
 * load, which credits the coins, refreshes the counts on screen and builds the panel, and the
 * other removes the layer. Leaving credits too, and a shared flag makes sure the coins are added
 * once whichever comes first.
 */
#include "Classes/screens/CookRewardLayer.h"

#include <string>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/board/MyArmature.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Retained.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"

namespace {

constexpr int kZPanel = 100;
constexpr int kZCoin = 1000;

// Every coin count on the running scene shows the coins as they are now.
void refreshCoinDisplays() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // Level selection and the game each have their own coin count, and the game's sits one level
    // deeper, in a layer of the game node. The offer dialogs can lie over either, so they are
    // looked up separately below.
    if (auto* levels =
            dynamic_cast<CookSelevtLevelScene*>(running->getChildByTag(CookSelevtLevelScene::kTag))) {
        levels->refreshGoldLable();
    } else if (engine::Node* game = running->getChildByTag(CookGameScene::kTag)) {
        if (auto* layer = dynamic_cast<CookGameLayer*>(game->getChildByTag(CookGameLayer::kTag)))
            layer->refreshGold();
    }
    for (int tag : {CookVideoAndOffer::kTagInMenus, CookVideoAndOffer::kTagInGame})
        if (auto* offer = dynamic_cast<CookVideoAndOffer*>(running->getChildByTag(tag)))
            offer->RefreshOffer();
}

}  // namespace

CookRewardLayer* CookRewardLayer::create() {
    auto* layer = new CookRewardLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CookRewardLayer::init() {
    // The amount is copied here, so a later change of the shared value alters neither what is paid
    // nor what is shown.
    m_amount = OpJni::_coinsReward;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(visible.width / 2, visible.height / 2);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The armature file is added only if it is not registered yet, so later rewards reuse it.
    if (!armatures->isFileRegistered(kArmatureFile)) armatures->addArmatureFileInfo(kArmatureFile);
    return true;
}

void CookRewardLayer::onEnter() {
    engine::Layer::onEnter();
    if (m_credited) return;
    scheduleOnce([this](float dt) { load(dt); }, kCreditDelay, "reward.load");
    scheduleOnce(
        [this](float) {
            // Removal may release the layer whose timer is running this very function; the extra
            // reference holds it until the function ends.
            engine::Retained keep(this);
            removeFromParent();
        },
        kLifetime, "reward.remove");
}

void CookRewardLayer::onExit() {
    // Taken away before its time: the coins are the player's all the same.
    credit();
    engine::Layer::onExit();
}

// Claims every touch that reaches the layer; with swallowing on, the touch goes no further to what
// lies behind.
bool CookRewardLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void CookRewardLayer::credit() {
    if (m_credited) return;
    // The flag is set even for an amount of zero or less, which adds nothing but still counts as
    // settled.
    m_credited = true;
    if (m_amount > 0) CookUserData::sharedUserData()->AddCoins(m_amount);
}

void CookRewardLayer::load(float) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 50), visible.width, visible.height));
    // Must come before refreshCoinDisplays, or the counts would be redrawn with the old total.
    credit();
    CookSoundController::shareSoundController()->effectSound("goldDeduction");
    if (MyArmature* coin = MyArmature::create(kArmature)) {
        coin->setPosition(visible.width / 2, visible.height);
        addChild(coin, kZCoin);
        MyArmature::playMovement(coin, kMovement);
    }
    refreshCoinDisplays();

    engine::Sprite* panel = engine::Sprite::create(kPanel);
    panel->setPosition(visible.width / 2, visible.height / 2);
    const engine::Size size = panel->getContentSize();
    engine::Sprite* coin = engine::Sprite::create(kCoin);
    coin->setPosition(size.width / 2 - 72, size.height / 2);
    panel->addChild(coin);
    // The font's map starts at '0', and ':' follows '9' in ASCII, so the leading ':' picks the
    // eleventh glyph, just after the digits. An amount of 50 gives ":50", that is glyphs 10, 5 and
    // 0.
    engine::LabelAtlas* amount =
        engine::LabelAtlas::create(":" + std::to_string(m_amount), kFont, 34, 38, '0');
    amount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    amount->setPosition(size.width / 2 + 25, size.height / 2);
    panel->addChild(amount);
    addChild(panel, kZPanel);
    // The panel grows from nothing to 1.3, is stretched wide, then tall, and settles at 1.3 after
    // 0.5 s in all. Its children scale with it, so the coin's offset of 72 ends as about 94
    // points.
    panel->setScale(0);
    panel->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1, 1.3f), engine::ScaleTo::create(0.1, 1.5f, 1.1f),
         engine::ScaleTo::create(0.1, 1.1f, 1.5f), engine::ScaleTo::create(0.2, 1.3f)}));
}
