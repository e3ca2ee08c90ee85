/*
 * Keeps an inner action going until the whole is removed from outside. One step() may complete
 * several rounds, and it returns 0 in each case, as there is no end that could leave time over.
 */
#include "engine/time/RepeatForever.h"

#include "engine/time/FiniteTimeAction.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner_(action) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

double RepeatForever::step(double dt) {
    double remaining = dt;
    for (;;) {
        double left = inner_->step(remaining);
        // Tested before the restart, so an action removed by its own callback does not begin
        // another round.
        if (isCancelled() || !inner_->isDone()) return 0;
        inner_->stop();
        inner_->startWithTarget(target_);
        // Without a duration the loop would never consume time: one round per frame.
        if (inner_->getDuration() <= kTimeEpsilon) return 0;
        remaining = left;
        // A round that ended exactly on the frame leaves the new one to wait for the next frame.
        // With rounds of 0.1 s, a dt of 0.25 completes two and puts 0.05 into the third.
        if (remaining <= 0) return 0;
    }
}

}  // namespace engine
