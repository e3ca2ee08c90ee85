/*
 * Turns the relative angle into an absolute end at each start: 90 from a current 30 sets end_ to
 * 120. RotateTo does the rest.
 */
#include "engine/time/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(double duration, float deltaAngle) {
    return autoreleased(new RotateBy(duration, deltaAngle));
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    end_ = start_ + delta_;
}

}  // namespace engine
