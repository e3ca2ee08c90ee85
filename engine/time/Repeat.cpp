/*
 * Plays an inner action a set number of times, possibly several rounds within one step(). Each
 * finished round is stopped and counted before the next one starts.
 */
#include "engine/time/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * times), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    // Zero rounds are done at once without starting the inner action, and step() then returns dt
    // whole.
    if (times_ == 0) {
        done_ = true;
        return;
    }
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // step() has already stopped a round that finished, so this avoids stopping it twice.
    if (!inner_->isDone()) inner_->stop();
    Action::stop();
}

double Repeat::step(double dt) {
    if (done_) return dt;
    double remaining = dt;
    for (;;) {
        double left = inner_->step(remaining);
        // The inner step may have removed this action; returning here keeps the inner one from
        // being started again.
        if (isCancelled()) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        if (++count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        // With rounds of 0.1 s, a dt of 0.25 leaves 0.15 after the first and 0.05 after the
        // second, which goes into the third.
        remaining = left;
    }
}

}  // namespace engine
