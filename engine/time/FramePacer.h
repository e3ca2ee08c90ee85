#pragma once

namespace engine {

// Fixed game steps paced to real time, for a loop woken by the display. The time that passes is owed
// to the game and paid in whole steps: a display faster than the step runs a step on some of its
// frames, a slower one runs several per frame (only the last of them needs drawing). A stall (a
// slow frame, a busy machine, a debugger) is paid back up to `maxOwed` only, so the game never
// races to catch up with a long pause. A little less than a step counts as a step, so that
// timestamps that jitter around a display frame of one step do not skip frames.
class FramePacer {
public:
    explicit FramePacer(double step = 1.0 / 60.0, double maxOwed = 0.25);

    // The seconds since the last call; returns the steps due now.
    int advance(double elapsedSeconds);
    // Forgets what is owed (after the game stood still, so that the pause is not paid back).
    void reset();
    double step() const { return step_; }

private:
    double step_;
    double maxOwed_;
    double owed_;
};

}  // namespace engine
