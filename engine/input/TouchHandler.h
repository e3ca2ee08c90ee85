#pragma once

namespace engine {

class Event;
class Touch;

// Receives single touches from the touch dispatcher. A handler that returns true from onTouchBegan
// claims the touch and receives its moves, end or cancellation. A destroyed handler unregisters itself.
class TouchHandler {
public:
    virtual ~TouchHandler();
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
};

}  // namespace engine
