/*
 * Builds one level's button and decides what a press on it does. init picks one of two set-ups,
 * and both end in build, which wraps the item in a drag-aware menu and makes the node as large as
 * the item. A press arrives in playGame, which either puts a short notice on the running scene or
 * records the level as current and moves on, through the loading screen or the gift box. The
 * unlock level read from the user data decides between the two at the time of the press, not when
 * the button was made.
 */
#include "Classes/screens/CookLevelMenu.h"

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/screens/CookMenuEx.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CookloadingLayer.h"
#include "Classes/screens/UIUtil.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

CookLevelMenu* CookLevelMenu::create(int level, bool open) {
    auto* button = new CookLevelMenu;
    if (!button->init(level, open)) {
        button->release();
        return nullptr;
    }
    return engine::autoreleased(button);
}

bool CookLevelMenu::init(int level, bool open) {
    m_level = level;
    m_open = open;
    if (open)
        initUnlock();
    else
        initLock();
    return true;
}

void CookLevelMenu::initUnlock() {
    // A tenth level beyond the next one to play is open to show its notice, but looks locked.
    const int unlocked = CookUserData::sharedUserData()->GetUnlockLevel();
    // With 8 as the unlock level, level 10 gives 9 > 8 and looks locked; with 9 it gives 9 > 9 and
    // looks open. playGame makes the same comparison, so the picture and the result of a press
    // agree while the unlock level stays the same.
    const bool looksLocked = m_level % 10 == 0 && m_level - 1 > unlocked;
    build(looksLocked ? kLockedImage : kOpenImage, true);
}

void CookLevelMenu::initLock() {
    build(kLockedImage, false);
}

// Runs once per button, from init. The item and the menu are kept as plain pointers and live
// through the child tree: the button holds the menu and the menu holds the item, whose callback
// can therefore use `this`.
void CookLevelMenu::build(const char* image, bool touchable) {
    const int stars = CookUserData::sharedUserData()->GetLevelStarNum(m_level);
    m_item = UIUtil::sharedUIUtil()->createMenuItemSprite(
        image, image, [this](engine::Ref*) { playGame(); }, stars, m_level);
    // The node is the button's box, placed by its centre; the item is centred in it.
    const engine::Size size = m_item->getContentSize();
    // The list places and tests the button by this size and centre anchor; inListWindow relies on
    // both when it takes half the height on either side of the position.
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_menu = CookMenuEx::create();
    m_menu->addChild(m_item);
    m_menu->setPosition(size.width / 2, size.height / 2);
    m_menu->setTouchPriority(CookSelevtLevelScene::kButtonTouchPriority);
    m_menu->setEnabled(touchable);
    addChild(m_menu);
}

// Adds the list's scroll offset to the button's own y to get its centre in window coordinates. A
// button that is not inside a scroll view counts as visible.
bool CookLevelMenu::inListWindow() const {
    // The button sits in the list's container, which sits in the scroll view.
    const engine::Node* container = getParent();
    auto* list = container ? dynamic_cast<const engine::ScrollView*>(container->getParent()) : nullptr;
    if (!list) return true;
    const float y = getPositionY() + list->getContentOffset().y;
    const float half = getContentSize().height / 2;
    // At least 20 points of the button must show. With a button 100 high and a window of 600, half
    // is 50 and the centre may lie from -30 to 630; at -30 the top edge stands at 20.
    return !(y > list->getViewSize().height + half - 20 || y < -(half - 20));
}

void CookLevelMenu::playGame() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    CookUserData* user = CookUserData::sharedUserData();
    if (m_level - 1 > user->GetUnlockLevel()) {
        // The tag marks a notice that is already up, so repeated presses do not stack further
        // ones.
        if (running->getChildByTag(CookSelevtLevelScene::kTagLockedNotice)) return;
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::Layer* notice = engine::Layer::create();
        notice->setContentSize(visible);
        engine::Sprite* panel = engine::Sprite::create(kNoticePanel);
        panel->setPosition(visible.width / 2, visible.height / 2);
        engine::Sprite* words = engine::Sprite::create(kNoticeWords);
        words->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
        panel->addChild(words);
        notice->addChild(panel);
        running->addChild(notice, CookSelevtLevelScene::kZBoxes, CookSelevtLevelScene::kTagLockedNotice);
        // The timer belongs to this button while the notice belongs to the scene, which is why
        // removeWords finds it again by tag instead of keeping a pointer.
        scheduleOnce([this](float dt) { removeWords(dt); }, kNoticeSeconds, "level.removeWords");
        return;
    }
    // A button half hidden under the bars: the touch was not meant for it.
    if (!inListWindow()) return;
    // One way in at a time: a level already on its way, or a box up, takes no other.
    if (engine::Director::getInstance()->getNextScene() || CookSelevtLevelScene::isBoxUp()) return;
    CookSoundController::shareSoundController()->effectSound("btnClick");
    // Set before either way out, since the loading screen and the gift box work from the current
    // level.
    user->currentLevel = m_level;
    if (m_level <= kLastLevelWithoutGift) {
        CookConfigData::isShowGameOrLevel = true;
        engine::Director::getInstance()->replaceScene(CookloadingLayer::scene());
        return;
    }
    CookSelevtLevelScene::showGiftOf(m_level);
}

void CookLevelMenu::removeWords(float) {
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
        running->removeChildByTag(CookSelevtLevelScene::kTagLockedNotice);
}
