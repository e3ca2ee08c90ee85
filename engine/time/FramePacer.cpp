#include "engine/time/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {
// The part of a step by which a display frame may fall short and still count as the step.
constexpr double kSlack = 0.1;
}  // namespace

FramePacer::FramePacer(double step, double maxOwed) : step_(step), maxOwed_(std::max(maxOwed, step)) {
    reset();
}

void FramePacer::reset() {
    owed_ = 0;
}

int FramePacer::advance(double elapsedSeconds) {
    if (elapsedSeconds > 0) owed_ = std::min(owed_ + elapsedSeconds, maxOwed_);
    int steps = 0;
    while (owed_ >= step_ * (1 - kSlack)) {
        owed_ -= step_;
        ++steps;
    }
    return steps;
}

}  // namespace engine
