#pragma once

#include <initializer_list>
#include <vector>

#include "engine/time/FiniteTimeAction.h"

namespace engine {

// Runs its actions one after another. When one finishes within a frame, the rest of that frame's dt
// goes on to the next, so the whole sequence takes exactly the sum of the durations; instant actions
// run in the frame in which their predecessor ends.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    std::vector<FiniteTimeAction*> actions_;
    std::size_t current_ = 0;
};

}  // namespace engine
