#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchHandler;

// Single-touch dispatch by priority: lower priorities are asked first, equal priorities in order of
// registration. A touch begins by offering it to the handlers in that order; each one that returns
// true claims it, and a claiming handler that swallows stops the offer. Moves, the end and the
// cancellation go to the claiming handlers in the same order (a swallowing one again stops the walk).
// Handlers added during a dispatch take part from the next touch event; handlers removed during a
// dispatch receive nothing more (one that claims and swallows a touch while removing itself still
// ends the offer).
class TouchDispatcher {
public:
    void addHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* handler) const;
    void setPriority(TouchHandler* handler, int priority);

    // Turned off during scene transitions.
    void setDispatchEnabled(bool enabled) { enabled_ = enabled; }
    bool isDispatchEnabled() const { return enabled_; }

    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled(Vec2 location);
    bool isTouchActive() const { return active_; }

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        unsigned long long order;
        bool claimed = false;
        bool removed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void insert(const Entry& entry);
    void deliver(Phase phase, Vec2 location);
    void endDispatch();

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    Touch touch_;
    bool active_ = false;
    bool enabled_ = true;
    int dispatching_ = 0;
    int nextTouchId_ = 0;
    unsigned long long nextOrder_ = 0;
};

}  // namespace engine
