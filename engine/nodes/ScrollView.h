#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {

// A window of `viewSize` onto a taller container that the finger drags up and down. The content
// offset is the container's position in the view: 0 shows the container's bottom at the view's
// bottom, and the lowest offset (view height − content height) shows its top. Dragging moves the
// container; with bouncing on it may pass the ends and springs back, with it off it stops at them.
// A released drag glides on and slows down. Touches are claimed only inside the view and are not
// swallowed, so items in the container (menus) get them too. Children outside the view are cut
// off, unless clipping is switched off (a screen whose bars cover the ends of the view). Scrolling runs on
// the frame's updates, so it is deterministic under a fixed step.
class ScrollView : public Layer {
public:
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    const Size& getViewSize() const { return viewSize_; }
    void setViewSize(const Size& size);
    // The size of the container's content.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    Vec2 getContentOffset() const;
    // Clamped to the ends unless bouncing; `animated` glides there in 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2(0, 0); }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isClippingToBounds() const { return clipping_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isDragging() const { return dragging_; }
    // True once the current touch has moved the container.
    bool isTouchMoved() const { return touchMoved_; }
    // Dragged, gliding or springing back.
    bool isMoving() const { return dragging_ || glide_ != 0 || relocateTime_ >= 0; }
    // Called whenever the offset changes.
    void setScrollCallback(std::function<void(ScrollView*)> callback) { onScroll_ = std::move(callback); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ScrollView() = default;

private:
    Rect viewRectInWorld() const;
    void moveContainer(float y);
    void relocate();

    Node* container_ = nullptr;
    Size viewSize_;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_;
    float lastDelta_ = 0;
    float glide_ = 0;  // points a frame while gliding
    float relocateFrom_ = 0, relocateTo_ = 0, relocateTime_ = -1;
    std::function<void(ScrollView*)> onScroll_;
};

}  // namespace engine
