/*
 * Adds a duration fixed at creation, which Repeat multiplies and EaseSineOut copies.
 */
#pragma once

#include "engine/time/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

protected:
    // A negative duration is stored as 0.
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration_;
};

}  // namespace engine
