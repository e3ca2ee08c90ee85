/*
 * Moves to a fixed point by way of MoveBy. The offset depends on where the node stands, so it is
 * zero until startWithTarget() fills it in.
 */
#pragma once

#include "engine/time/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, const Vec2& end);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(double duration, const Vec2& end) : MoveBy(duration, Vec2()), end_(end) {}
    Vec2 end_;
    // Stays unshifted, so that start_ minus this gives the movement added by others.
    Vec2 initialStart_;
};

}  // namespace engine
