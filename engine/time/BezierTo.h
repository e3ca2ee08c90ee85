#pragma once

#include "engine/base/Vec2.h"
#include "engine/time/ActionInterval.h"

namespace engine {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Cubic Bézier path from the node's position at the start through two control points to the end,
// all in the parent's space.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(double duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierTo(double duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
    BezierConfig config_;
    Vec2 start_;
};

}  // namespace engine
