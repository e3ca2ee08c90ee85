/*
 * Runs child actions side by side, giving each unfinished one the full time step. Children are
 * retained for the life of the spawn and started together. Each is stopped in the step in which it
 * finishes, and the spawn is done once none is left running.
 */
#include "engine/time/Spawn.h"

#include <algorithm>

#include "engine/base/Assert.h"

namespace engine {

namespace {
double longest(const std::vector<FiniteTimeAction*>& actions) {
    double d = 0;
    for (const FiniteTimeAction* a : actions) d = std::max(d, a ? a->getDuration() : 0.0);
    return d;
}
}  // namespace

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Spawn(std::vector<FiniteTimeAction*>(actions)));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(longest(actions)) {
    for (FiniteTimeAction* a : actions) {
        ENGINE_ASSERT(a != nullptr, "null action in a spawn");
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
    }
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // Finished children were already stopped in step, so only the others are stopped here.
    for (FiniteTimeAction* a : actions_)
        if (!a->isDone()) a->stop();
    Action::stop();
}

double Spawn::step(double dt) {
    if (done_) return dt;
    bool allDone = true;
    double leftover = dt;
    for (FiniteTimeAction* a : actions_) {
        if (a->isDone()) continue;
        double left = a->step(dt);
        if (isCancelled()) return 0;
        if (a->isDone()) {
            a->stop();
            // The child that ends last leaves the least time: leftovers of 0.3 and 0.1 give 0.1.
            // Without children the whole dt is handed back.
            leftover = std::min(leftover, left);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    done_ = true;
    return leftover;
}

}  // namespace engine
