/*
 * Blends between the angle read at the start and end_, setting it outright. No shorter way is
 * sought: from 350 to 10 the halfway angle is 180.
 */
#include "engine/time/RotateTo.h"

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(double duration, float angle) { return autoreleased(new RotateTo(duration, angle)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) { target_->setRotation(start_ + (end_ - start_) * t); }

}  // namespace engine
