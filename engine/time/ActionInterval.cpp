/*
 * Turns elapsed time into progress for update() and hands back whatever time lies beyond the
 * duration.
 */
#include "engine/time/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // Testing before dividing keeps a zero duration away from the division below: it ends here
    // with update(1).
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        // The margin can finish an action slightly early, which would make the difference
        // negative. A 0.5 s action at 0.6 s returns 0.1.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

}  // namespace engine
