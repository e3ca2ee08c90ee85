/*
 * Runs child actions in turn, passing the unused part of each step on to the next child. The
 * sequence retains its children for its whole life, and current_ marks the one that is running.
 * Each child is started only when its turn comes, so it sees the target as its predecessor left
 * it.
 */
#include "engine/time/Sequence.h"

#include "engine/base/Assert.h"

namespace engine {

namespace {
// Null entries count as 0 here because the base constructor needs the sum before the constructor
// body skips them.
double totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    double sum = 0;
    for (const FiniteTimeAction* a : actions) sum += a ? a->getDuration() : 0;
    return sum;
}
}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(totalDuration(actions)) {
    for (FiniteTimeAction* a : actions) {
        ENGINE_ASSERT(a != nullptr, "null action in a sequence");
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
    }
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::stop() {
    // After the last child current_ equals the size, and that child has already been stopped in
    // step.
    if (current_ < actions_.size()) actions_[current_]->stop();
    Action::stop();
}

double Sequence::step(double dt) {
    if (done_) return dt;
    double remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        double left = action->step(remaining);
        // The child's step may have led to this sequence being cancelled, so no further child may
        // be started.
        if (isCancelled()) return 0;
        if (!action->isDone()) return 0;
        action->stop();
        // If a child needs 0.2 of a step of 0.5, the next one gets 0.3.
        remaining = left;
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
    done_ = true;
    return remaining;
}

}  // namespace engine
