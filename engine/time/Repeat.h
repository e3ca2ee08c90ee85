#pragma once

#include "engine/time/FiniteTimeAction.h"

namespace engine {

// Runs an action `times` times in a row, carrying each frame's overshoot into the next round.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    FiniteTimeAction* inner_;
    unsigned times_;
    unsigned count_ = 0;
};

}  // namespace engine
