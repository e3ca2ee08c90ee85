#include "engine/time/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(double duration, const Vec2& end) { return autoreleased(new MoveTo(duration, end)); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
    initialStart_ = start_;
}

void MoveTo::update(float t) {
    MoveBy::update(t);
    // Land exactly on the end point (shifted only by moves that ran alongside).
    if (t >= 1.0f) target_->setPosition(end_ + (start_ - initialStart_));
}

}  // namespace engine
