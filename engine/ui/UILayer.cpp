#include "engine/ui/UILayer.h"

#include "engine/input/Touch.h"
#include "engine/ui/Widget.h"

namespace engine {

UILayer* UILayer::create() {
    return autoreleased(new UILayer);
}

UILayer::UILayer() {
    setTouchEnabled(true);
}

UILayer::~UILayer() {
    if (touched_) touched_->release();
}

void UILayer::addWidget(Widget* widget) {
    addChild(widget);
}

Widget* UILayer::getWidgetByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* found = w->findByName(name)) return found;
    return nullptr;
}

Widget* UILayer::getWidgetByTag(int tag) const {
    for (Node* child : getChildren())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* found = w->findByTag(tag)) return found;
    return nullptr;
}

void UILayer::clear() {
    removeAllChildren();
}

bool UILayer::onTouchBegan(Touch* touch, Event*) {
    dropTouched();
    if (!isVisible()) return false;
    Widget* widget = Widget::pick(this, touch->getLocation());
    if (!widget) return false;
    widget->retain();
    touched_ = widget;
    widget->touchBegan(touch);
    return true;
}

// A widget taken off the stage meanwhile hears nothing more of its touch.
void UILayer::onTouchMoved(Touch* touch, Event*) {
    if (touched_ && touched_->isRunning()) touched_->touchMoved(touch);
}

void UILayer::onTouchEnded(Touch* touch, Event*) {
    Widget* widget = touched_;
    touched_ = nullptr;
    if (!widget) return;
    if (widget->isRunning()) widget->touchEnded(touch);
    widget->release();
}

void UILayer::onTouchCancelled(Touch* touch, Event*) {
    Widget* widget = touched_;
    touched_ = nullptr;
    if (!widget) return;
    if (widget->isRunning()) widget->touchCancelled(touch);
    widget->release();
}

void UILayer::dropTouched() {
    if (!touched_) return;
    touched_->abandonTouch();
    touched_->release();
    touched_ = nullptr;
}

void UILayer::onExit() {
    // Leaving the stage unregisters the layer: the touch will not end here. It is dropped quietly
    // (no listener runs while the screen goes away).
    dropTouched();
    Layer::onExit();
}

}  // namespace engine
