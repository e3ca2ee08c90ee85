#pragma once

#include "engine/base/Clock.h"

namespace engine::headless {

// A clock that only moves when told to; headless runs advance it by each frame's dt.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double start = 1000.0) : now_(start) {}
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_;
};

}  // namespace engine::headless
