#pragma once

#include "engine/time/FiniteTimeAction.h"

namespace engine {

// Runs once, at its first step, and passes the whole dt on.
class ActionInstant : public FiniteTimeAction {
public:
    double step(double dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;
};

}  // namespace engine
