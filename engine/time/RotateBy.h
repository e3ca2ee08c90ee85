/*
 * A rotation by an offset. RotateTo is built with an end of 0, which startWithTarget() replaces
 * before the first update.
 */
#pragma once

#include "engine/time/RotateTo.h"

namespace engine {

class RotateBy : public RotateTo {
public:
    static RotateBy* create(double duration, float deltaAngle);
    void startWithTarget(Node* target) override;

private:
    RotateBy(double duration, float delta) : RotateTo(duration, 0), delta_(delta) {}
    float delta_;
};

}  // namespace engine
