#pragma once

#include "engine/time/Action.h"

namespace engine {

class FiniteTimeAction;

// Restarts its action whenever it ends; never done. An action without duration runs once a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double step(double dt) override;

private:
    explicit RepeatForever(FiniteTimeAction* action);
    ~RepeatForever() override;
    FiniteTimeAction* inner_;
};

}  // namespace engine
