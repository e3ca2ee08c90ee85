#pragma once

#include "engine/time/ActionInterval.h"

namespace engine {

// Turns linearly from the current angle to the given one (degrees, clockwise). The angle is taken
// as it stands: rotating to 720 from 0 makes two full turns.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(double duration, float angle) : ActionInterval(duration), end_(angle) {}
    float start_ = 0;
    float end_;
};

}  // namespace engine
