#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// Something a Menu can select and activate. Activation calls the callback with the item.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // Calls the callback when enabled.
    virtual void activate();
    // The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
