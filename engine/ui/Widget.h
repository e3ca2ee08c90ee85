#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutData.h"

namespace engine {

class Sprite;
class Touch;

// A node of a layout: found by name or tag anywhere in its tree, enabled or not, taking touches or
// not, and reporting the touches it takes to its listener. Touches reach widgets through a UILayer,
// which gives each touch to the top-most visible, enabled, touch-enabled widget under the finger.
// The widget then hears Began, any Moved, and Ended when the finger is lifted over it, or Cancelled
// when it is lifted elsewhere or the touch is cancelled. Its content size is fixed when given, or
// follows its image.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchListener = std::function<void(Widget* sender, TouchEventType type)>;

    static Widget* create();

    // A disabled widget takes no touches, nor do the widgets inside it; buttons show their
    // disabled image.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // One listener; a new one replaces the old.
    void addTouchEventListener(TouchListener listener) { listener_ = std::move(listener); }
    // Pressed: a touch began on it and the finger is over it.
    bool isHighlighted() const { return highlighted_; }

    // This widget or the first one below it (depth first, in child order) with the name or tag.
    Widget* findByName(const std::string& name);
    Widget* findByTag(int tag);

    // Whether a world point lies on the widget's rectangle (0, 0, content size).
    bool hitTest(Vec2 worldPoint) const;
    // The widget in `node`'s widget tree that takes a touch at `worldPoint`, or null.
    static Widget* pick(Node* node, Vec2 worldPoint);

    // Fixes the content size: images are stretched to it from now on.
    void setSize(const Size& size);
    bool isSizeFixed() const { return sizeFixed_; }

    Pose getPose() const;
    void setPose(const Pose& pose);

    // Driven by UILayer.
    void touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    // Forgets a touch in progress without telling the listener.
    void abandonTouch() { setHighlighted(false); }

    // Set on the root of a loaded layout: its file and animations.
    void setLayoutSource(const std::string& file,
                         std::shared_ptr<const std::vector<LayoutData::Animation>> animations);
    const std::string& getLayoutFile() const { return layoutFile_; }
    const LayoutData::Animation* findLayoutAnimation(const std::string& name) const;
    const std::shared_ptr<const std::vector<LayoutData::Animation>>& getLayoutAnimations() const {
        return animations_;
    }

    void setContentSize(const Size& size) override;

protected:
    Widget();
    ~Widget() override;

    // Display sprites sit below every child widget.
    static constexpr int kDisplayZ = -(1 << 30);
    // An empty sprite child for an image, filling the widget.
    Sprite* addDisplay(int z = kDisplayZ);
    // Shows `file` in `display` (nothing when it is empty or missing); when `sizesWidget` and the
    // size is not fixed, the widget takes the image's size; the image is stretched to the widget.
    void showImage(Sprite* display, const std::string& file, bool sizesWidget);
    virtual void onStateChanged() {}  // highlighted or enabled changed
    virtual void onReleased() {}      // a touch ended over the widget, before the listener hears it

private:
    void setHighlighted(bool highlighted);
    void fire(TouchEventType type);
    void fitDisplays();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool sizeFixed_ = false;
    TouchListener listener_;
    std::vector<Sprite*> displays_;  // children
    std::string layoutFile_;
    std::shared_ptr<const std::vector<LayoutData::Animation>> animations_;
};

}  // namespace engine
