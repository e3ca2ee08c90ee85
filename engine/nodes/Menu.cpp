/*
 * Turns a claimed touch into the selection and activation of a menu item. state_ admits one touch
 * at a time: a claim in onTouchBegan sets TrackingTouch, and the end or cancellation returns it to
 * Waiting. selectedItem_ is retained while set and is null during a touch whenever the finger is
 * off the items.
 */
#include "engine/nodes/Menu.h"

#include "engine/input/Touch.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() {
    return autoreleased(new Menu);
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    Size visible = Director::getInstance()->getVisibleSize();
    setPosition(visible.width / 2, visible.height / 2);
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
}

Menu::~Menu() {
    if (selectedItem_) selectedItem_->release();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    // An item's rect() lies in its parent's space, which is this menu's, so one conversion serves
    // all items.
    Vec2 local = convertTouchToNodeSpace(touch);
    // The last drawn item is on top.
    for (auto it = getChildren().rbegin(); it != getChildren().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (state_ != State::Waiting || !enabled_ || !isRunning()) return false;
    // A hidden ancestor does not change this menu's own flag, so the whole chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    state_ = State::TrackingTouch;
    selectedItem_->retain();
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    // Covers staying on one item and staying off them all. Sliding from an item into a gap
    // unselects it, and sliding back selects it again.
    if (current == selectedItem_) return;
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_->release();
    }
    selectedItem_ = current;
    if (selectedItem_) {
        selectedItem_->retain();
        selectedItem_->selected();
    }
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    // State and member are reset before activation, whose callback may remove the menu; after it
    // only the local pointer is used, which still owns the reference.
    state_ = State::Waiting;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
    item->release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TrackingTouch) return;
    state_ = State::Waiting;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    item->release();
}

// The cancellation passes null arguments, which Menu's own onTouchCancelled ignores; an override
// in a subclass has to accept them too.
void Menu::onExit() {
    // Leaving the stage mid-touch: the item is no longer pressed.
    if (state_ == State::TrackingTouch) onTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

}  // namespace engine
