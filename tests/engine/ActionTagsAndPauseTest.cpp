/*
 * Runs actions on a node inside a headless scene and checks how they are found by tag, stopped,
 * counted, paused and resumed. The fixture starts a runner with one scene holding one node, and
 * the tests advance time only by stepping that runner. Expected positions and tick counts
 * therefore follow from frame counts at sixty steps a second.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;

namespace {

class ActionsOnNodes : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { runner.reset(); }

    // Hands the action back so that a tag can be set inside the call to runAction.
    Action* tagged(Action* a, int tag) {
        a->setTag(tag);
        return a;
    }

    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsOnNodes, TagsFindStopAndCountActions) {
    node->runAction(tagged(MoveBy::create(0.2, Vec2(10, 0)), 100));
    node->runAction(tagged(DelayTime::create(1.0), 600));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_NE(node->getActionByTag(100), nullptr);
    EXPECT_EQ(node->getActionByTag(101), nullptr);

    // The one-second delay would outlast the steps below, so it is stopped by hand.
    node->stopActionByTag(600);
    EXPECT_EQ(node->getActionByTag(600), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);

    // A finished action no longer counts as running: "moving" ends with the move.
    runner->step(12);
    // Twelve steps are 0.2 s, the whole length of the move.
    EXPECT_EQ(node->getActionByTag(100), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsOnNodes, StoppingAllActionsFromACallbackStopsTheSequenceToo) {
    bool after = false;
    // The callback stops the very sequence that is running it. Twenty steps are well beyond the
    // 0.1 s delay, so a surviving sequence would have set the flag.
    node->runAction(Sequence::create({CallFunc::create([&] { node->stopAllActions(); }), DelayTime::create(0.1),
                                      CallFunc::create([&] { after = true; })}));
    runner->step(20);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsOnNodes, PauseFreezesActionsAndTimersTogetherAndResumeContinues) {
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    node->runAction(MoveBy::create(1.0, Vec2(60, 0)));
    runner->step(30);
    // Half a second covers half of the 60 units and five timer periods of 0.1 s.
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    EXPECT_EQ(ticks, 5);

    node->pause();
    runner->step(60);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    EXPECT_EQ(ticks, 5);

    // Actions started while paused wait as well.
    node->runAction(MoveBy::create(0.5, Vec2(0, 30)));
    runner->step(10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);

    node->resume();
    // The first move has 0.5 s left and the second its full 0.5 s, so thirty steps finish both and
    // add five ticks.
    runner->step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01);
    EXPECT_NEAR(node->getPositionY(), 30, 0.01);
    EXPECT_EQ(ticks, 10);
}

TEST_F(ActionsOnNodes, PausingAParentLeavesItsChildrenRunning) {
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(MoveBy::create(0.1, Vec2(5, 0)));
    node->runAction(MoveBy::create(0.1, Vec2(5, 0)));
    node->pause();
    runner->step(6);
    // Six steps are 0.1 s, enough for the child's whole move while its paused parent stays put.
    EXPECT_FLOAT_EQ(child->getPositionX(), 5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
}

}  // namespace
