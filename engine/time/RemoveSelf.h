#pragma once

#include "engine/time/ActionInstant.h"

namespace engine {

// Takes the node out of its parent (by default also stopping its actions and timers).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true) { return autoreleased(new RemoveSelf(cleanup)); }

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

}  // namespace engine
