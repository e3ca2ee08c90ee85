#pragma once

#include "engine/time/ActionInterval.h"

namespace engine {

// Runs an interval action with sin(t·π/2) in place of t: fast at first, slowing to the end.
class EaseSineOut : public ActionInterval {
public:
    static EaseSineOut* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit EaseSineOut(ActionInterval* action);
    ~EaseSineOut() override;
    ActionInterval* inner_;
};

}  // namespace engine
