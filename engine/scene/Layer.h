#pragma once

#include "engine/input/KeypadHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

// A screen-sized node that can take touches and the back key. With touches enabled it registers
// with the touch dispatcher while it is running (entering the stage registers, leaving unregisters);
// likewise for the keypad.
class Layer : public Node, public TouchHandler, public KeypadHandler {
public:
    static Layer* create();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();

private:
    void registerTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
};

}  // namespace engine
