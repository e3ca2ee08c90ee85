/*
 * Pays the reward of a tenth level in two timed steps and then hands over to the gift box.
 * Creation reads the level and queues both steps: the first darkens the screen and plays the
 * light, the second fills in the layout and credits the prize. The store's record of the last
 * level paid decides whether anything is credited, so the box can show again without paying twice.
 * The button and the tap without a layout share one exit, which acts once.
 */
#include "Classes/screens/CooklevelRewardLayer.h"

#include <cstdio>
#include <limits>
#include <string>

#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CooklibaoLayer.h"
#include "Classes/screens/UIUtil.h"
#include "engine/base/Retained.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/UILayer.h"

namespace Layout = CookLayouts::Reward;

namespace {

constexpr int kZLight = 1000;
constexpr int kZLayout = 1001;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::getInstance();
}

}  // namespace

// Adding 4 before the second remainder keeps the case in 0 to 3 for negative levels too, since a
// C++ remainder takes the sign of the dividend. Level 10 gives case 1, ten coins; 20 gives one of
// prop 1; 30 one of prop 2; 40 wraps to case 0, one of prop 3.
CooklevelRewardLayer::Prize CooklevelRewardLayer::prizeOf(int level) {
    switch (((level / 10) % 4 + 4) % 4) {
        case 0:
            return {3, 1};
        case 1:
            return {0, 10};
        case 2:
            return {1, 1};
        default:
            return {2, 1};
    }
}

// The stored level is a high-water mark, not a list: once 30 is recorded, 10 and 20 are no longer
// due, even if they were not taken. With nothing stored the mark is 0, so level 10 is due.
bool CooklevelRewardLayer::isDue(int level) {
    return level > 0 && level % 10 == 0 && level > store().getIntegerForKey(CookKeys::kReceivedAwardLevel, 0);
}

CooklevelRewardLayer* CooklevelRewardLayer::create() {
    auto* layer = new CooklevelRewardLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CooklevelRewardLayer::init() {
    m_level = CookUserData::sharedUserData()->currentLevel;
    CookMapLayer::registerArmatureFile(kArmatureFile, "the level reward");
    initDialogWithoutLayout();
    // Nothing shows for the first second.
    getShade()->setVisible(false);
    setKeypadEnabled(true);
    // Both delays count from here, so the reward follows the light by half a second.
    scheduleOnce([this](float dt) { showLight(dt); }, kLightDelay, "levelReward.light");
    scheduleOnce([this](float dt) { showReward(dt); }, kRewardDelay, "levelReward.reward");
    return true;
}

void CooklevelRewardLayer::showLight(float) {
    getShade()->setOpacity(kShadeOpacity);
    getShade()->setVisible(true);
    CookSoundController::shareSoundController()->effectSound("goldDeduction");
    if (MyArmature* light = MyArmature::create(kArmature)) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        light->setPosition(visible.width / 2, visible.height / 2);
        addChild(light, kZLight);
        MyArmature::playMovement(light, kMovement);
    }
}

void CooklevelRewardLayer::showReward(float) {
    reorderChild(getUI(), kZLayout);
    showLayout(Layout::kFile);
    const Prize prize = prizeOf(m_level);
    if (auto* image = dynamic_cast<engine::ImageView*>(widget(Layout::kImage.name)))
        image->loadTexture(UIUtil::rewardIconOf(m_level));
    if (auto* amount = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kAmount.name)))
        amount->setStringValue(":" + std::to_string(prize.amount));
    // Paid once: another box of the same level (or a replay) finds it taken.
    if (isDue(m_level)) {
        if (prize.prop > 0) {
            char key[64];
            std::snprintf(key, sizeof key, CookKeys::kPropCount, prize.prop);
            const int stock = store().getIntegerForKey(key, 0);
            // Compared by subtraction, because adding first could overflow a signed int. A stock
            // too near the limit stays as it is.
            if (stock <= std::numeric_limits<int>::max() - prize.amount)
                store().setIntegerForKey(key, stock + prize.amount);
        } else {
            CookUserData::sharedUserData()->AddCoins(prize.amount);
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            if (auto* levels = running ? dynamic_cast<CookSelevtLevelScene*>(
                                             running->getChildByTag(CookSelevtLevelScene::kTag))
                                       : nullptr)
                levels->refreshGoldLable();
        }
        store().setIntegerForKey(CookKeys::kReceivedAwardLevel, m_level);
        store().flush();
    }
    // Until this is set, leaveWithoutLayout ignores taps, so the reward cannot be skipped before
    // it is credited.
    m_shown = true;
    addButton(Layout::kReceived.name, -1, [this](engine::Widget*) { received(); });
}

void CooklevelRewardLayer::received() {
    if (m_leaving) return;
    m_leaving = true;
    // Leaving the parent may drop the last reference to this layer; the hold keeps it alive until
    // the method returns.
    engine::Retained keep(this);
    CooklibaoLayer::show();
    setTouchEnabled(false);
    removeFromParent();
}

void CooklevelRewardLayer::leaveWithoutLayout() {
    if (m_shown) received();
}
