/*
 * Bends the progress value and forwards it to an inner action. The inner action is driven through
 * update() alone, so its own elapsed time and done flag do not advance.
 */
#include "engine/time/EaseSineOut.h"

#include <cmath>

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    return autoreleased(new EaseSineOut(action));
}

// Reads the duration from the action, so it must not be null; create() returns early in that case.
EaseSineOut::EaseSineOut(ActionInterval* action) : ActionInterval(action->getDuration()), inner_(action) {
    inner_->retain();
}

EaseSineOut::~EaseSineOut() { inner_->release(); }

void EaseSineOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseSineOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseSineOut::update(float t) {
    // The end is passed as exactly 1, so the inner action finishes on its end value whatever sin()
    // rounds to. At t = 0.5 it receives about 0.707.
    inner_->update(t >= 1.0f ? 1.0f : static_cast<float>(std::sin(t * 1.5707963267948966)));
}

}  // namespace engine
