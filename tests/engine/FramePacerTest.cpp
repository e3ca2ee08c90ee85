/*
 * Checks how many fixed game steps the pacer hands out for the frame times it is given. The tests
 * feed it durations and compare the steps returned, one frame at a time or as a sum. Time that
 * doesn't fill a step stays in the pacer until a later call or a reset.
 */
#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FramePacer;

struct Display {
    const char* name;
    double frameSeconds;
    int frames;
    int steps;  // the game steps those frames run in all
};

// GoogleTest finds this by its name and argument type and prints the display's name in failure
// messages.
void PrintTo(const Display& d, std::ostream* os) {
    *os << d.name;
}

class PacedDisplays : public testing::TestWithParam<Display> {};

// Whatever the display's rate, a second of frames runs a second of game steps.
TEST_P(PacedDisplays, RunTheGameAtSixtyStepsASecond) {
    const Display& d = GetParam();
    FramePacer pacer;
    int steps = 0;
    for (int i = 0; i < d.frames; ++i) steps += pacer.advance(d.frameSeconds);
    EXPECT_EQ(steps, d.steps);
}

// Every row covers ten seconds and so expects 600 steps: 750 frames at 75 Hz, or 300 at 30 Hz with
// two steps each.
INSTANTIATE_TEST_SUITE_P(
    Rates, PacedDisplays,
    testing::Values(Display{"Sixty", 1.0 / 60, 600, 600}, Display{"HundredTwenty", 1.0 / 120, 1200, 600},
                    Display{"Thirty", 1.0 / 30, 300, 600}, Display{"SeventyFive", 1.0 / 75, 750, 600},
                    Display{"Fifty", 1.0 / 50, 500, 600}),
    [](const testing::TestParamInfo<Display>& info) { return std::string(info.param.name); });

TEST(FramePacer, TimestampsJitteringAroundAStepRunOneStepAFrame) {
    FramePacer pacer;
    const double jitter[] = {0.0166, 0.0168, 0.0165, 0.0169, 0.0164, 0.0170};
    std::vector<int> steps;
    // The six times add up to 0.1002 s, only 0.0002 s over six steps. Ten rounds drift by 0.002 s,
    // far less than the step that would make a frame run two.
    for (int round = 0; round < 10; ++round)
        for (double seconds : jitter) steps.push_back(pacer.advance(seconds));
    EXPECT_EQ(steps, std::vector<int>(steps.size(), 1));
}

TEST(FramePacer, AStallIsPaidBackAQuarterSecondAtMostAndAResetForgetsIt) {
    FramePacer pacer;
    // A quarter of a second holds 15 steps at sixty a second; the remaining 2.75 s are dropped.
    EXPECT_EQ(pacer.advance(3.0), 15) << "a three-second stall";
    EXPECT_EQ(pacer.advance(1.0 / 60), 1);
    EXPECT_EQ(pacer.advance(0.01), 0) << "less than a step owed";
    pacer.reset();
    // Without the reset, the two calls of 0.01 s would add up to 0.02 s, more than the 0.0167 s of
    // a step.
    EXPECT_EQ(pacer.advance(0.01), 0) << "what was owed before the reset is gone";
    EXPECT_EQ(pacer.advance(-5.0), 0) << "a clock that went back owes nothing";
}

}  // namespace
