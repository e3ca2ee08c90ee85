/*
 * Pins down the frame in which timed actions finish when a headless runner steps at sixty frames a
 * second. Each test puts actions on a node in a running scene, steps the runner, and compares
 * frame counts or node properties with values worked out from the durations. A callback at the end
 * of a sequence usually marks the finishing frame. The cases also cover leftover time passed
 * between actions, repeats, easing and curves, and actions started from callbacks or on nodes
 * outside the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;

namespace {

class ActionTiming : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { runner.reset(); }

    // Steps until `fired` becomes true; returns the number of frames it took (or -1).
    int framesUntil(const bool& fired, int limit = 1000) {
        // Counting starts at 1, so a callback that fires in the very first step gives 1 and not 0.
        for (int i = 1; i <= limit; ++i) {
            runner->step();
            if (fired) return i;
        }
        // No expected frame count is negative, so running into the limit fails the comparison
        // instead of hanging the test.
        return -1;
    }

    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

struct DelayCase {
    double seconds;
    int frames;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class DelayFrames : public ActionTiming, public testing::WithParamInterface<DelayCase> {};

TEST_P(DelayFrames, DelayThenCallbackFiresInTheExpectedFrame) {
    bool fired = false;
    node->runAction(Sequence::create({DelayTime::create(GetParam().seconds), CallFunc::create([&] { fired = true; })}));
    EXPECT_EQ(framesUntil(fired), GetParam().frames);
}

// The expected frame is the duration times sixty, rounded up: 0.55 s gives 33. A delay of 0.001 s
// or of nothing still needs one step, because actions run only when the runner steps.
INSTANTIATE_TEST_SUITE_P(AtSixtyHertz, DelayFrames,
                         testing::Values(DelayCase{0.1, 6}, DelayCase{0.2, 12}, DelayCase{0.25, 15},
                                         DelayCase{0.5, 30}, DelayCase{0.55, 33}, DelayCase{1.0, 60},
                                         DelayCase{1.5, 90}, DelayCase{0.001, 1}, DelayCase{0.0, 1}),
                         [](const testing::TestParamInfo<DelayCase>& info) {
                             // Test names may not contain a dot, hence whole milliseconds. The
                             // cast cuts off fractions, so two durations within the same
                             // millisecond would collide.
                             return std::to_string(static_cast<int>(info.param.seconds * 1000)) + "ms";
                         });

TEST_F(ActionTiming, FloatDurationsStillFinishOnTheirFrame) {
    bool fired = false;
    // As a double, 0.1f is slightly more than 0.1. An exact comparison against six frames of time
    // would push the callback into a seventh.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { fired = true; })}));
    EXPECT_EQ(framesUntil(fired), 6);
}

TEST_F(ActionTiming, OvershootCarriesThroughASequence) {
    // Three 0.05 s delays (3 frames each) must add up to 9 frames, not drift to more.
    bool fired = false;
    node->runAction(Sequence::create({DelayTime::create(0.05), DelayTime::create(0.05), DelayTime::create(0.05),
                                      CallFunc::create([&] { fired = true; })}));
    EXPECT_EQ(framesUntil(fired), 9);

    // 0.07 + 0.03: the overshoot of the first (5 frames = 0.0833) counts towards the second.
    fired = false;
    // If the second delay started from zero after those five frames, it would need two more and
    // the callback would come in frame 7.
    node->runAction(Sequence::create({DelayTime::create(0.07), DelayTime::create(0.03),
                                      CallFunc::create([&] { fired = true; })}));
    EXPECT_EQ(framesUntil(fired), 6);
}

TEST_F(ActionTiming, MoveEndsExactlyAtItsTargetAndThenCallsBack) {
    std::vector<Vec2> atCallback;
    node->setPosition(0, 0);
    node->runAction(Sequence::create({MoveTo::create(0.25, Vec2(100, 50)),
                                      CallFuncN::create([&](Node* n) { atCallback.push_back(n->getPosition()); })}));
    // The move takes 15 frames, so after 14 it must still be short of the target.
    runner->step(14);
    EXPECT_TRUE(atCallback.empty());
    EXPECT_LT(node->getPositionX(), 100);
    runner->step();
    // The callback runs in the same step that ends the move and already sees the exact end
    // position, with no rounding left over.
    ASSERT_EQ(atCallback.size(), 1u);
    EXPECT_EQ(atCallback[0], Vec2(100, 50));
}

TEST_F(ActionTiming, InstantActionsRunAtOnceAndInOrder) {
    std::vector<int> order;
    node->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }), Hide::create(),
                                      CallFunc::create([&] { order.push_back(2); })}));
    // None of the three actions takes time, so a single step must run them all.
    runner->step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTiming, SpawnEndsWithItsLongestPart) {
    bool fired = false;
    // The parts last 6, 12 and 3 frames. The callback waits for the 12, and the parts that ended
    // early must keep their final values.
    node->runAction(Sequence::create(
        {Spawn::create({DelayTime::create(0.1), ScaleTo::create(0.2, 2.0f), FadeOut::create(0.05)}),
         CallFunc::create([&] { fired = true; })}));
    EXPECT_EQ(framesUntil(fired), 12);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTiming, RepeatFiresEveryRoundWithoutDrift) {
    std::vector<unsigned long long> frames;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { frames.push_back(runner->frame()); })}), 4));
    // Read before any step, so the recorded frames can be compared as distances from here.
    unsigned long long start = runner->frame();
    runner->step(100);
    ASSERT_EQ(frames.size(), 4u);
    // Rounds are six frames long, so the distances are 5, 11, 17 and 23. The callback in the sixth
    // step reads a counter that has advanced by only five, which is the reason for the minus one.
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i] - start, 6 * (i + 1) - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTiming, RepeatForeverKeepsGoingAndZeroLengthRoundsRunOncePerFrame) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++rounds; })})));
    // Six hundred steps are 10 s, or twenty rounds of 0.5 s.
    runner->step(600);
    EXPECT_EQ(rounds, 20);

    int calls = 0;
    // A round that takes no time could repeat without end inside one step, so it is held to one
    // round a frame.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    runner->step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTiming, EaseSineOutRunsAheadOfLinearAndEndsTogether) {
    Node* linear = Node::create();
    scene->addChild(linear);
    node->runAction(EaseSineOut::create(MoveTo::create(1.0, Vec2(100, 0))));
    linear->runAction(MoveTo::create(1.0, Vec2(100, 0)));
    runner->step(30);
    // Halfway through, the eased progress is sin(45°), about 0.7071, against 0.5 for the linear
    // move.
    EXPECT_NEAR(node->getPositionX(), 70.71f, 0.5f);
    EXPECT_NEAR(linear->getPositionX(), 50.0f, 0.5f);
    runner->step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTiming, BezierStartsAtThePositionAndEndsAtTheEndPoint) {
    node->setPosition(10, 10);
    // The curve starts at the node's position, and the three points are two controls and the end.
    // Halfway, a cubic curve's height is 0.125*10 + 0.375*10 + 0.375*200 + 0.125*10 = 81.25, well
    // above the checked 50.
    node->runAction(BezierTo::create(0.5, {Vec2(10, 10), Vec2(50, 200), Vec2(100, 10)}));
    runner->step(15);
    EXPECT_GT(node->getPositionY(), 50);  // pulled up by the second control point
    runner->step(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 10));
}

TEST_F(ActionTiming, RotateToTakesTheAngleAsWritten) {
    // The angle is not reduced to a single turn. If it were, 720 would equal 0 and the node would
    // not move.
    node->runAction(RotateTo::create(0.5, 720));
    runner->step(15);
    EXPECT_NEAR(node->getRotation(), 360, 0.01);
    runner->step(15);
    EXPECT_FLOAT_EQ(node->getRotation(), 720);
}

TEST_F(ActionTiming, ActionsRunFromACallbackStartNextFrame) {
    int secondFrames = 0;
    // The inner action is added while the node's actions are being run. It must wait for the next
    // step, so its count stays 0 after the first.
    node->runAction(CallFunc::create([&] {
        node->runAction(RepeatForever::create(CallFunc::create([&] { ++secondFrames; })));
    }));
    runner->step();
    EXPECT_EQ(secondFrames, 0);
    runner->step();
    EXPECT_EQ(secondFrames, 1);
}

TEST_F(ActionTiming, ActionOnANodeNotYetOnStageWaitsForIt) {
    Node* offstage = Node::create();
    // No parent holds the node yet, so the test keeps its own reference across the steps and gives
    // it back at the end.
    offstage->retain();
    offstage->runAction(MoveBy::create(0.1, Vec2(10, 0)));
    // Ten steps exceed the move's 0.1 s, so any time counted off stage would show as movement.
    runner->step(10);
    EXPECT_EQ(offstage->getPosition(), Vec2());
    scene->addChild(offstage);
    runner->step(6);
    EXPECT_EQ(offstage->getPosition(), Vec2(10, 0));
    offstage->release();
}

TEST_F(ActionTiming, TintAndFadeReachTheirValues) {
    node->setColor(Color3B(255, 255, 255));
    node->runAction(Spawn::create({TintTo::create(0.2, 255, 0, 0), FadeTo::create(0.2, 100)}));
    runner->step(12);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(node->getOpacity(), 100);
}

}  // namespace
