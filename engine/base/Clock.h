#pragma once

namespace engine {

// Source of "now" for code that measures wall time (the sound throttle, analytics time stamps).
// The desktop uses the system clock; headless runs use a virtual clock advanced by the frame step.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary epoch.
    virtual double now() const = 0;
};

class SystemClock : public Clock {
public:
    double now() const override;
};

}  // namespace engine
