/*
 * Routes one finger's touch through a list sorted by priority. touchBegan offers the touch and
 * marks the entries that claim it; later events go through deliver, which finds them by that mark.
 * While dispatching_ is above zero the entry list keeps its size and order: removals only set
 * flags and additions wait in pending_, so handlers may change registrations from inside a
 * callback. endDispatch applies both once the outermost dispatch is over.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/Event.h"
#include "engine/input/TouchHandler.h"

namespace engine {

void TouchDispatcher::insert(const Entry& entry) {
    // upper_bound lands behind entries of equal priority, which keeps them in order of insertion:
    // adding 0 to -128, 0, 5 gives index 2.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), entry.priority,
                               [](int p, const Entry& e) { return p < e.priority; });
    entries_.insert(it, entry);
}

void TouchDispatcher::addHandler(TouchHandler* handler, int priority, bool swallowsTouches) {
    // An entry flagged as removed counts as absent, so a handler can be added again within the
    // dispatch that removed it.
    if (!handler || hasHandler(handler)) return;
    Entry entry{handler, priority, swallowsTouches, ++nextOrder_};
    if (dispatching_)
        pending_.push_back(entry);
    else
        insert(entry);
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    for (Entry& e : entries_)
        if (e.handler == handler) e.removed = true;
    for (Entry& e : pending_)
        if (e.handler == handler) e.removed = true;
    // During a dispatch the flagged entry stays in place, so the running loop's index still fits.
    if (!dispatching_) endDispatch();
}

void TouchDispatcher::removeAllHandlers() {
    for (Entry& e : entries_) e.removed = true;
    for (Entry& e : pending_) e.removed = true;
    if (!dispatching_) endDispatch();
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    for (const Entry& e : entries_)
        if (e.handler == handler && !e.removed) return true;
    for (const Entry& e : pending_)
        if (e.handler == handler && !e.removed) return true;
    return false;
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].handler != handler || entries_[i].removed) continue;
        if (dispatching_) {
            // Copied before the flag is set, so the queued entry is live and carries over its
            // claimed state of this moment.
            Entry copy = entries_[i];
            entries_[i].removed = true;
            copy.priority = priority;
            pending_.push_back(copy);
        } else {
            // Taking the entry out and inserting it again puts it behind those already at that
            // priority, even if the number is unchanged.
            Entry copy = entries_[i];
            entries_.erase(entries_.begin() + static_cast<long>(i));
            copy.priority = priority;
            insert(copy);
        }
        return;
    }
    for (Entry& e : pending_)
        if (e.handler == handler && !e.removed) e.priority = priority;
}

void TouchDispatcher::endDispatch() {
    // A nested dispatch gets here with the count still above zero; erasing now would shift entries
    // under the outer loop.
    if (dispatching_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    for (const Entry& e : pending_)
        if (!e.removed) insert(e);
    pending_.clear();
}

void TouchDispatcher::touchBegan(Vec2 location) {
    // Only new touches are held back: moves, ends and cancellations test active_ alone, so a touch
    // under way can still finish.
    if (!enabled_) return;
    // The old touch is cancelled before the claims are reset below, while its claimants can still
    // be found.
    if (active_) touchCancelled(touch_.getLocation());
    active_ = true;
    touch_.setTouchInfo(++nextTouchId_, location);
    Event event(Event::Type::TouchBegan);
    ++dispatching_;
    for (Entry& e : entries_) e.claimed = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        bool claimed = entries_[i].handler->onTouchBegan(&touch_, &event);
        // The entry vector does not change during dispatch; only flags do.
        Entry& e = entries_[i];
        if (!claimed) continue;
        // A handler that claims the touch and takes itself away (a dialog closed by the tap) still
        // keeps it from what lies under it, when it swallows.
        if (!e.removed) e.claimed = true;
        if (e.swallows) break;
    }
    --dispatching_;
    endDispatch();
}

void TouchDispatcher::deliver(Phase phase, Vec2 location) {
    // Each phase shifts the location, so a touch moved to (10, 5) and ended at (12, 5) reports a
    // delta of (2, 0) in onTouchEnded.
    touch_.moveTo(location);
    Event event(phase == Phase::Moved   ? Event::Type::TouchMoved
                : phase == Phase::Ended ? Event::Type::TouchEnded
                                        : Event::Type::TouchCancelled);
    ++dispatching_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || !e.claimed) continue;
        bool swallows = e.swallows;
        TouchHandler* handler = e.handler;
        // Dropped before the callback, so that a claim made by a touchBegan nested inside it is
        // not wiped out afterwards.
        if (phase != Phase::Moved) e.claimed = false;
        switch (phase) {
            case Phase::Moved:
                handler->onTouchMoved(&touch_, &event);
                break;
            case Phase::Ended:
                handler->onTouchEnded(&touch_, &event);
                break;
            case Phase::Cancelled:
                handler->onTouchCancelled(&touch_, &event);
                break;
        }
        if (swallows) break;
    }
    --dispatching_;
    endDispatch();
}

void TouchDispatcher::touchMoved(Vec2 location) {
    if (!active_) return;
    deliver(Phase::Moved, location);
}

void TouchDispatcher::touchEnded(Vec2 location) {
    if (!active_) return;
    // Cleared before delivery, so a touchBegan called from a callback does not cancel the touch
    // that is just ending.
    active_ = false;
    deliver(Phase::Ended, location);
}

void TouchDispatcher::touchCancelled(Vec2 location) {
    if (!active_) return;
    active_ = false;
    deliver(Phase::Cancelled, location);
}

}  // namespace engine
