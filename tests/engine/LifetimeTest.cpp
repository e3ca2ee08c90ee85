/*
 * Checks when reference-counted objects are destroyed, by comparing a counter before and after a
 * reference is dropped. The fixture runs one scene on a headless runner and passes the counter's
 * address to tracked nodes. The tests then drop references through a frame step, a removal, a
 * stopped action, a release or a pool drain, and expect the count to change at that point, neither
 * earlier nor later.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/TrackedNode.h"

using namespace engine;
using cooktest::TrackedNode;

namespace {

class Lifetime : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
    }
    // Resets the runner while destroyed still exists, since nodes let go here may still write to
    // that counter.
    void TearDown() override { runner.reset(); }
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    int destroyed = 0;
};

TEST_F(Lifetime, AnUnownedNodeDiesWhenTheFrameEnds) {
    TrackedNode::create(&destroyed);
    EXPECT_EQ(destroyed, 0);
    runner->step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, ParentsOwnTheirChildren) {
    Node* parent = Node::create();
    scene->addChild(parent);
    parent->addChild(TrackedNode::create(&destroyed));
    parent->addChild(TrackedNode::create(&destroyed));
    runner->step();
    EXPECT_EQ(destroyed, 0);
    // The step has already dropped the creation references, so the scene is the parent's sole
    // owner and removal frees it and both children at once.
    parent->removeFromParent();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(Lifetime, ANodeRemovedWithoutCleanupLivesUntilItsActionEnds) {
    TrackedNode* n = TrackedNode::create(&destroyed);
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5, Vec2(10, 0)));
    runner->step();
    n->removeFromParentAndCleanup(false);
    // Off stage its action is paused, and the manager's reference keeps it alive.
    runner->step(60);
    EXPECT_EQ(destroyed, 0);
    // This drops the last reference, so n is destroyed during the call and must not be used
    // afterwards.
    n->stopAllActions();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, ANodeThatRemovesItselfInItsOwnSequenceFinishesTheStepSafely) {
    TrackedNode* n = TrackedNode::create(&destroyed);
    scene->addChild(n);
    bool after = false;
    n->runAction(Sequence::create({DelayTime::create(0.1), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    runner->step(6);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(after);  // cleanup stopped the rest of the sequence
}

TEST_F(Lifetime, RemovingTheRunningActionsNodeFromAnotherCallbackIsSafe) {
    TrackedNode* victim = TrackedNode::create(&destroyed);
    scene->addChild(victim);
    victim->runAction(RepeatForever::create(MoveBy::create(0.1, Vec2(1, 0))));
    Node* killer = Node::create();
    scene->addChild(killer);
    // The victim's action repeats forever, so it ends through this removal alone; the callback
    // fires once, while victim is still valid.
    killer->runAction(Sequence::create({DelayTime::create(0.05), CallFunc::create([&] { victim->removeFromParent(); })}));
    runner->step(10);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, RetainedNodesSurviveTheirParent) {
    Node* parent = Node::create();
    scene->addChild(parent);
    TrackedNode* child = TrackedNode::create(&destroyed);
    parent->addChild(child);
    child->retain();
    runner->step();
    parent->removeFromParent();
    EXPECT_EQ(destroyed, 0);
    // The parent is destroyed by now, so a back pointer left in the child would dangle.
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Lifetime, AutoreleaseDuringDrainWaitsForTheNextDrain) {
    struct Chain : Ref {
        explicit Chain(int* d) : d(d) {}
        ~Chain() override {
            ++*d;
            // The first destructor run queues one successor at count 1; the successor's own run
            // makes it 2 and queues nothing, so the chain ends.
            if (*d == 1) (new Chain(d))->autorelease();
        }
        int* d;
    };
    (new Chain(&destroyed))->autorelease();
    AutoreleasePool::current().drain();
    EXPECT_EQ(destroyed, 1);
    AutoreleasePool::current().drain();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
