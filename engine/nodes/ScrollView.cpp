/*
 * Scrolls a container vertically by changing its y position. A touch drags it directly; on release
 * update takes over, first with a glide that fades, then with a timed move back inside the limits.
 * glide_ and relocateTime_ hold those two motions, and a new touch cancels both. moveContainer
 * makes these moves and reports each to the callback.
 */
#include "engine/nodes/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float kMoveThreshold = 7;     // points before a touch counts as a drag
constexpr float kDeceleration = 0.95f;  // glide kept per frame
constexpr float kStopSpeed = 1;         // points a frame
constexpr float kBounceDuration = 0.15f;
constexpr float kOverscrollResistance = 0.5f;
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = autoreleased(new ScrollView);
    view->viewSize_ = viewSize;
    // The qualified call sizes the view itself; the override would size the container, which is
    // not there yet.
    view->Node::setContentSize(viewSize);
    view->setContainer(container ? container : Node::create());
    view->setSwallowsTouches(false);
    view->setTouchEnabled(true);
    return view;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_);
    container_ = container;
    // With the anchor at the lower-left corner, the container's position is the content offset
    // that the limits are computed for.
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2(0, 0));
    addChild(container_);
    container_->setPosition(0, 0);
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// A 300-high view over content 1000 high at scale 1 gives -700. Content shorter than the view
// gives 0, equal to the upper limit, so it has no range to scroll.
Vec2 ScrollView::minContainerOffset() const {
    return Vec2(
        std::min(0.0f, viewSize_.width - container_->getContentSize().width * container_->getScaleX()),
        std::min(0.0f, viewSize_.height - container_->getContentSize().height * container_->getScaleY()));
}

// Only `offset.y` is applied; the container keeps its x. The animated form just records the path,
// and update carries it out.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!bounceable_) {
        Vec2 low = minContainerOffset();
        offset.y = std::clamp(offset.y, low.y, 0.0f);
    }
    glide_ = 0;
    if (animated) {
        relocateFrom_ = container_->getPositionY();
        relocateTo_ = offset.y;
        relocateTime_ = 0;
        return;
    }
    relocateTime_ = -1;
    moveContainer(offset.y);
}

void ScrollView::moveContainer(float y) {
    container_->setPosition(container_->getPositionX(), y);
    if (onScroll_) onScroll_(this);
}

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One touch drags at a time; a second one is refused until the first has ended.
    if (!isRunning() || dragging_) return false;
    // A hidden ancestor hides the view as well, so the whole chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;
    dragging_ = true;
    touchMoved_ = false;
    touchStart_ = touch->getLocation();
    lastDelta_ = 0;
    glide_ = 0;
    relocateTime_ = -1;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_) return;
    if (!touchMoved_ && std::fabs(touch->getLocation().y - touchStart_.y) < kMoveThreshold) return;
    float delta = touch->getLocation().y - touch->getPreviousLocation().y;
    // The first move past the threshold counts from the start of the touch, so the distance held
    // back is made up: from 100 through 105 to 108 moves by 8, not 3.
    if (!touchMoved_) delta = touch->getLocation().y - touchStart_.y;
    touchMoved_ = true;
    float y = container_->getPositionY();
    const float low = minContainerOffset().y;
    if (bounceable_) {
        // Past either end the container follows the finger at half speed.
        if (y > 0 || y < low) delta *= kOverscrollResistance;
        y += delta;
    } else {
        y = std::clamp(y + delta, low, 0.0f);
    }
    lastDelta_ = delta;
    moveContainer(y);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!dragging_) return;
    dragging_ = false;
    // A fast release glides on at the last move's distance per update. A slow one goes straight to
    // relocate, which springs back only if the container is outside its limits.
    if (touchMoved_ && std::fabs(lastDelta_) >= kStopSpeed)
        glide_ = lastDelta_;
    else
        relocate();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::relocate() {
    const float y = container_->getPositionY();
    const float target = std::clamp(y, minContainerOffset().y, 0.0f);
    glide_ = 0;
    if (target == y) return;
    relocateFrom_ = y;
    relocateTo_ = target;
    relocateTime_ = 0;
}

// The drag comes first and a glide before a spring, so at most one of them moves the container in
// an update.
void ScrollView::update(float dt) {
    if (dragging_) return;
    if (glide_ != 0) {
        // The glide is a distance per update, not scaled by `dt`: 10 points are followed by 9.5,
        // or by 4.75 past an end.
        float y = container_->getPositionY() + glide_;
        const float low = minContainerOffset().y;
        glide_ *= kDeceleration;
        bool outside = y > 0 || y < low;
        if (!bounceable_) y = std::clamp(y, low, 0.0f);
        if (outside) glide_ *= kOverscrollResistance;
        moveContainer(y);
        // relocate clears the glide and starts the spring if needed. Without bouncing, reaching an
        // end finishes the glide at once.
        if (std::fabs(glide_) < kStopSpeed || (outside && !bounceable_)) relocate();
        return;
    }
    if (relocateTime_ >= 0) {
        relocateTime_ += dt;
        float t = std::min(relocateTime_ / kBounceDuration, 1.0f);
        // A quarter sine wave is quick at first: half the time covers about 71 percent of the way.
        float eased = std::sin(t * 1.57079633f);  // eases out
        moveContainer(relocateFrom_ + (relocateTo_ - relocateFrom_) * eased);
        if (t >= 1) relocateTime_ = -1;
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The scissor needs the view's rectangle in world space, while Layer::visit is still given the
    // parent's transform. Push and pop must stay paired around it.
    AffineTransform world = parentTransform * nodeToParentTransform();
    renderer.pushScissor(world.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace engine
