#pragma once

#include "engine/time/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. The first step after the start already receives a whole
// frame's dt (no frame is skipped), and the last step reports update(1) exactly once.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double getElapsed() const { return elapsed_; }
    // t runs from 0 to 1 over the duration.
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}
    double elapsed_ = 0;
};

}  // namespace engine
