/*
 * Gives scene nodes the widget behaviour: lookup by name or tag, touch picking, highlighting,
 * poses and images fitted to the widget's size. pick chooses the target of a touch, and the touch
 * methods then update the highlight and tell the listener through fire. Sprites made by addDisplay
 * are kept in displays_, and fitDisplays rescales them whenever the content size or an image
 * changes. A layout root also holds its file name and shared animations.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LayoutReader.h"

namespace engine {

Widget* Widget::create() {
    return autoreleased(new Widget);
}

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
}

// Only a widget given a file by setLayoutSource is recorded as a root; the reader's raw pointer to
// it must go before the memory does.
Widget::~Widget() {
    if (!layoutFile_.empty()) LayoutReader::forgetRoot(this);
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onStateChanged();
}

// Searches depth first, this widget before its children, so the first of several equal names wins.
// A child that is not a Widget is skipped together with everything beneath it.
Widget* Widget::findByName(const std::string& name) {
    if (getName() == name) return this;
    for (Node* child : getChildren())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* found = w->findByName(name)) return found;
    return nullptr;
}

Widget* Widget::findByTag(int tag) {
    if (getTag() == tag) return this;
    for (Node* child : getChildren())
        if (auto* w = dynamic_cast<Widget*>(child))
            if (Widget* found = w->findByTag(tag)) return found;
    return nullptr;
}

// The point is moved into the widget's own space, so the plain unscaled rectangle also works for a
// scaled or rotated widget.
bool Widget::hitTest(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p);
}

// A hidden node or disabled widget shuts out its whole subtree. Children are tried even where they
// reach outside their parent. The split at z 0 relies on the children being in ascending z order;
// walking each part backwards lets the later of two equal children win.
Widget* Widget::pick(Node* node, Vec2 worldPoint) {
    auto* self = dynamic_cast<Widget*>(node);
    if (!node->isVisible() || (self && !self->enabled_)) return nullptr;
    const auto& children = node->getChildren();
    // Top-most first: children drawn above the node, then the node, then those drawn below it.
    auto firstAbove =
        std::find_if(children.begin(), children.end(), [](Node* c) { return c->getZOrder() >= 0; });
    auto search = [&](auto begin, auto end) -> Widget* {
        for (auto it = end; it != begin;) {
            auto* w = dynamic_cast<Widget*>(*--it);
            if (!w) continue;
            if (Widget* found = pick(w, worldPoint)) return found;
        }
        return nullptr;
    };
    if (Widget* found = search(firstAbove, children.end())) return found;
    if (self && self->touchEnabled_ && self->hitTest(worldPoint)) return self;
    return search(children.begin(), firstAbove);
}

void Widget::setSize(const Size& size) {
    sizeFixed_ = true;
    setContentSize(size);
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    fitDisplays();
}

Pose Widget::getPose() const {
    return Pose{getPositionX(), getPositionY(), getScaleX(),
                getScaleY(),    getRotation(),  static_cast<float>(getOpacity()),
                isVisible()};
}

void Widget::setPose(const Pose& pose) {
    setPosition(pose.x, pose.y);
    setScale(pose.scaleX, pose.scaleY);
    setRotation(pose.rotation);
    // Clamping comes before the cast, as a value outside 0 to 255 would not fit a byte: 300 gives
    // 255 and 99.6 gives 100.
    auto opacity = static_cast<std::uint8_t>(std::lround(std::clamp(pose.opacity, 0.0f, 255.0f)));
    if (opacity != getOpacity()) setOpacity(opacity);
    setVisible(pose.visible);
}

// --- touches ---

void Widget::touchBegan(Touch*) {
    setHighlighted(true);
    fire(TouchEventType::Began);
}

void Widget::touchMoved(Touch* touch) {
    setHighlighted(hitTest(touch->getLocation()));
    fire(TouchEventType::Moved);
}

// The release counts only if it lies over the widget; elsewhere the listener hears Cancelled.
// onReleased runs before the listener, which therefore sees any state it changed.
void Widget::touchEnded(Touch* touch) {
    bool over = hitTest(touch->getLocation());
    setHighlighted(false);
    if (over) onReleased();
    fire(over ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::touchCancelled(Touch*) {
    setHighlighted(false);
    fire(TouchEventType::Cancelled);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onStateChanged();
}

void Widget::fire(TouchEventType type) {
    if (!listener_) return;
    // The listener may remove this widget or replace itself.
    retain();
    // The copy keeps the running callable alive if the listener assigns a new one to listener_.
    TouchListener listener = listener_;
    listener(this, type);
    release();
}

// --- layout root ---

void Widget::setLayoutSource(const std::string& file,
                             std::shared_ptr<const std::vector<LayoutData::Animation>> animations) {
    layoutFile_ = file;
    animations_ = std::move(animations);
}

// The result points into the shared list, so it stays valid only while something holds that list.
const LayoutData::Animation* Widget::findLayoutAnimation(const std::string& name) const {
    if (!animations_) return nullptr;
    for (const LayoutData::Animation& a : *animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// --- images ---

Sprite* Widget::addDisplay(int z) {
    Sprite* display = Sprite::create();
    display->setAnchorPoint(Vec2());
    addChild(display, z);
    displays_.push_back(display);
    return display;
}

void Widget::showImage(Sprite* display, const std::string& file, bool sizesWidget) {
    if (file.empty())
        display->setTexture(static_cast<Texture2D*>(nullptr));
    else
        display->setTexture(file);  // a missing image leaves it empty (logged once by the texture cache)
    // Calls the Node version so that sizeFixed_ stays unset, letting a later image size the widget
    // again, and so that the displays are fitted once, below.
    if (sizesWidget && !sizeFixed_ && display->getTexture()) Node::setContentSize(display->getContentSize());
    fitDisplays();
}

// Stretches each image on both axes separately: a 50 by 50 image in a 200 by 100 widget gets
// scales 4 and 2. Empty images are skipped to avoid dividing by zero.
void Widget::fitDisplays() {
    const Size& size = getContentSize();
    for (Sprite* display : displays_) {
        const Size& image = display->getContentSize();
        if (image.width <= 0 || image.height <= 0) continue;
        display->setScale(size.width / image.width, size.height / image.height);
    }
}

}  // namespace engine
