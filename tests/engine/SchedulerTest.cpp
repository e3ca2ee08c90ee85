/*
 * Steps a headless runner frame by frame and checks which scheduled callbacks run, in which frame
 * and in what order. Each test hangs timers, updates or actions on a node or on a plain address,
 * steps, then compares a log, a counter or a list of frame numbers. The fixture gives a test its
 * own runner with an empty running scene and drops the runner afterwards. A step counts as 1/60 s,
 * so seconds times 60 give the expected frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "engine/time/Scheduler.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;

namespace {

// The log is borrowed, so it has to exist for as long as frames are stepped; tests share one log
// between nodes to read their relative order.
class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* log, std::string name) {
        auto* r = new Recorder;
        r->log_ = log;
        r->name_ = std::move(name);
        return autoreleased(r);
    }
    void update(float) override { log_->push_back("update " + name_); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

class SchedulerTest : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
    }
    void TearDown() override { runner.reset(); }
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, AFrameRunsActionsThenUpdatesByPriorityThenTimers) {
    std::vector<std::string> log;
    Recorder* a = Recorder::create(&log, "a0");
    Recorder* b = Recorder::create(&log, "b-5");
    Recorder* c = Recorder::create(&log, "c0");
    for (Node* n : {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c)}) scene->addChild(n);
    a->scheduleUpdate(0);
    // Asks second but runs first, as -5 is below 0. The two nodes at 0 tie and keep the order in
    // which they asked.
    b->scheduleUpdate(-5);
    c->scheduleUpdate(0);
    a->schedule([&](float) { log.push_back("timer 1"); }, 0, "t1");
    c->schedule([&](float) { log.push_back("timer 2"); }, 0, "t2");
    // A repeated instant action must run once in a frame and not spin, hence the single "action"
    // in the log.
    a->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back("action"); })));
    runner->step();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update b-5", "update a0", "update c0", "timer 1", "timer 2"}));
}

TEST_F(SchedulerTest, RepeatingTimerKeepsItsPhaseOverAMinute) {
    std::vector<unsigned long long> frames;
    // During a callback frame() still holds the number of finished frames, so the + 1 numbers the
    // first step as 1.
    scene->schedule([&](float) { frames.push_back(runner->frame() + 1); }, 0.5f, "check");
    runner->step(3600);
    ASSERT_EQ(frames.size(), 120u);
    // 3600 steps are 60 s, so 120 fires 30 frames apart. Equality is exact: rounding of the summed
    // steps may not shift even the last fire by a frame.
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 30 * (i + 1)) << "fire " << i;
}

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelay) {
    int calls = 0;
    unsigned long long at = 0;
    scene->scheduleOnce([&](float) { ++calls; at = runner->frame() + 1; }, 0.1f, "once");
    runner->step(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at, 6u);
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatCountAndFirstDelay) {
    std::vector<unsigned long long> frames;
    // The first fire waits 0.5 s (frame 30) and the count 2 adds two repeats 0.2 s, or 12 frames,
    // apart: 42 and 54. A third repeat would show at 66, well inside the 200 steps.
    scene->schedule([&](float) { frames.push_back(runner->frame() + 1); }, 0.2f, 2, 0.5f, "r");
    runner->step(200);
    EXPECT_EQ(frames, (std::vector<unsigned long long>{30, 42, 54}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainKeepsOneTimer) {
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 1.0f, "auto");
    scene->schedule([&](float) { ++calls; }, 1.0f, "auto");
    // Frame 60 is when a 1 s timer fires once; a second timer under the same key would make the
    // count 2.
    runner->step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndReschedule) {
    int first = 0, second = 0;
    // A one-shot that schedules itself again, as "try again in 0.5 s" retries do.
    std::function<void(float)> retry = [&](float) {
        // Runs at 0.5, 1.0 and 1.5 s. It takes its own key again while that key's timer is firing,
        // and the third call stops the chain.
        if (++first < 3) scene->scheduleOnce(retry, 0.5f, "retry");
    };
    scene->scheduleOnce(retry, 0.5f, "retry");
    scene->schedule(
        [&](float) {
            ++second;
            // Without this the interval of 0 would run the callback in all 120 frames.
            scene->unschedule("self");
        },
        0, "self");
    runner->step(120);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, TimersAddedDuringTheTimerPassStartNextFrame) {
    int inner = 0;
    scene->scheduleOnce([&](float) { scene->schedule([&](float) { ++inner; }, 0, "inner"); }, 0, "outer");
    runner->step();
    EXPECT_EQ(inner, 0);
    runner->step();
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, RemovedNodeStopsItsTimersWithCleanup) {
    int calls = 0;
    Node* n = Node::create();
    scene->addChild(n);
    n->schedule([&](float) { ++calls; }, 0, "tick");
    runner->step(2);
    n->removeFromParent();
    runner->step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, NonNodeTargetsCanUseTheScheduler) {
    int ticks = 0;
    int target = 0;
    Scheduler* s = Director::getInstance()->getScheduler();
    // Only the address of the int matters, as the identity that the pause, resume and unschedule
    // calls below refer to.
    s->schedule([&](float) { ++ticks; }, &target, 0, Scheduler::kRepeatForever, 0, false, "hook");
    runner->step(3);
    s->pauseTarget(&target);
    runner->step(3);
    s->resumeTarget(&target);
    runner->step(1);
    s->unscheduleAllForTarget(&target);
    runner->step(3);
    // 3 ticks before the pause and 1 after the resume; the paused frames are not made up later.
    EXPECT_EQ(ticks, 4);
}

}  // namespace
