/*
 * Works out the curve afresh for each t and sets the position outright, so other moves made
 * meanwhile are overwritten rather than added.
 */
#include "engine/time/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}
}  // namespace

BezierTo* BezierTo::create(double duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    const BezierConfig& c = config_;
    target_->setPosition(cubic(start_.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                         cubic(start_.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

}  // namespace engine
