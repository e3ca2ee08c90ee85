#pragma once

#include <initializer_list>
#include <vector>

#include "engine/time/FiniteTimeAction.h"

namespace engine {

// Runs its actions together; it ends with the longest of them.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    std::vector<FiniteTimeAction*> actions_;
};

}  // namespace engine
