/*
 * Lets time pass without touching the node: update() is empty, while ActionInterval still counts
 * the time and returns the overshoot.
 */
#pragma once

#include "engine/time/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration) { return autoreleased(new DelayTime(duration)); }
    void update(float) override {}

private:
    explicit DelayTime(double duration) : ActionInterval(duration) {}
};

}  // namespace engine
