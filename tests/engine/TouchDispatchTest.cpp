/*
 * Sends synthetic touches and back-key presses through the headless runner and compares what the
 * handlers wrote to a shared log. A touch is offered in ascending priority; a handler that returns
 * true from onTouchBegan claims it and hears its moves and its end. A claim by a handler
 * registered with true as the last argument also ends the offer to those behind. Other tests add,
 * remove or destroy handlers around a dispatch, and the last one ties a layer's input to its place
 * in the running scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;

namespace {

// Logs what it hears and answers every offer with the fixed claims value. onBegan lets a test
// change the dispatcher's registrations from inside a dispatch.
struct Handler : TouchHandler {
    Handler(std::vector<std::string>* log, std::string name, bool claims)
        : log(log), name(std::move(name)), claims(claims) {}
    bool onTouchBegan(Touch*, Event*) override {
        log->push_back(name + " began");
        // Runs before the return, so the registrations change before the dispatcher learns whether
        // the touch was claimed.
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(Touch*, Event*) override { log->push_back(name + " moved"); }
    void onTouchEnded(Touch* t, Event*) override {
        log->push_back(name + " ended");
        lastEnd = t->getLocation();
    }
    void onTouchCancelled(Touch*, Event*) override { log->push_back(name + " cancelled"); }
    std::vector<std::string>* log;
    std::string name;
    bool claims;
    std::function<void()> onBegan;
    Vec2 lastEnd;
};

class TouchTest : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        dispatcher = Director::getInstance()->getTouchDispatcher();
    }
    void TearDown() override { runner.reset(); }
    void gesture() {
        runner->touchBegan(Vec2(10, 10));
        runner->touchMoved(Vec2(20, 10));
        runner->touchEnded(Vec2(30, 10));
    }
    std::unique_ptr<headless::HeadlessRunner> runner;
    TouchDispatcher* dispatcher = nullptr;
    // A fixture member, so it outlives the handlers, which are locals of the tests and hold a
    // pointer to it.
    std::vector<std::string> log;
};

TEST_F(TouchTest, LowerPriorityIsAskedFirstAndASwallowingClaimStopsTheOffer) {
    Handler board(&log, "board", true), dialog(&log, "dialog", true);
    dispatcher->addHandler(&board, 0, true);
    // Registered last but asked first, since -1280 is below 0.
    dispatcher->addHandler(&dialog, -1280, true);
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog began", "dialog moved", "dialog ended"}));
    EXPECT_EQ(dialog.lastEnd, Vec2(30, 10));
}

TEST_F(TouchTest, DecliningOrNonSwallowingHandlersLetTheTouchGoOn) {
    Handler a(&log, "a", false), b(&log, "b", true), c(&log, "c", true);
    // The swallowing flag has no effect here, because this handler declines and only a claim can
    // swallow.
    dispatcher->addHandler(&a, -10, true);
    // Claims without swallowing, so c is asked as well and both follow the touch to its end.
    dispatcher->addHandler(&b, 0, false);
    dispatcher->addHandler(&c, 0, true);  // same priority: after b, in order of registration
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began", "c began", "b moved", "c moved", "b ended",
                                             "c ended"}));
}

TEST_F(TouchTest, HandlersAddedDuringDispatchWaitForTheNextTouch) {
    Handler late(&log, "late", true), first(&log, "first", false);
    // At -100 the new handler would come before this one, yet the touch being dispatched must pass
    // it by, including its end.
    first.onBegan = [&] { dispatcher->addHandler(&late, -100, true); };
    dispatcher->addHandler(&first, 0, true);
    runner->touchBegan(Vec2());
    runner->touchEnded(Vec2());
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
    log.clear();
    first.onBegan = nullptr;
    runner->touchBegan(Vec2());
    // The second touch reaches the new handler first, and its swallowing claim keeps "first began"
    // out of the log.
    EXPECT_EQ(log, (std::vector<std::string>{"late began"}));
}

TEST_F(TouchTest, HandlersRemovedDuringDispatchReceiveNothingMore) {
    Handler a(&log, "a", true), b(&log, "b", true);
    a.onBegan = [&] { dispatcher->removeHandler(&b); };
    // Must not swallow: b at priority 1 would then be skipped anyway and the removal would prove
    // nothing.
    dispatcher->addHandler(&a, 0, false);
    dispatcher->addHandler(&b, 1, true);
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a moved", "a ended"}));
}

TEST_F(TouchTest, AHandlerThatClosesOnTheTouchItSwallowsKeepsItFromThoseBehind) {
    Handler dialog(&log, "dialog", true), board(&log, "board", true);
    // The handler is gone by the time its true is returned. The claim still swallows the touch, so
    // the board hears nothing, and the move and end go to nobody.
    dialog.onBegan = [&] { dispatcher->removeHandler(&dialog); };
    dispatcher->addHandler(&dialog, -1000, true);
    dispatcher->addHandler(&board, 0, true);
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog began"}));
    log.clear();
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"board began", "board moved", "board ended"}));
}

TEST_F(TouchTest, AHandlerDestroyedWhileRegisteredIsForgotten) {
    {
        // Leaves scope while registered; the dispatcher has to drop it then, or gesture() would
        // call through a dangling pointer.
        Handler gone(&log, "gone", true);
        dispatcher->addHandler(&gone, 0, true);
    }
    gesture();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, UnclaimedTouchesAreNotFollowedAndMovesWithoutTouchAreIgnored) {
    Handler a(&log, "a", false);
    dispatcher->addHandler(&a, 0, true);
    // No touch has begun yet, so this move has no claimant to go to.
    runner->touchMoved(Vec2(1, 1));
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
}

class TouchLayer : public Layer {
public:
    static TouchLayer* create(std::vector<std::string>* log) {
        auto* l = new TouchLayer;
        l->log_ = log;
        return autoreleased(l);
    }
    bool onTouchBegan(Touch*, Event*) override {
        log_->push_back("layer began");
        return true;
    }
    void keyBackClicked() override { log_->push_back("back"); }

private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(TouchTest, LayersTakeTouchesAndTheBackKeyOnlyWhileOnStage) {
    Scene* scene = Scene::create();
    runner->run(scene);
    TouchLayer* layer = TouchLayer::create(&log);
    // Both switches are set before the layer has a parent. They have no effect until addChild()
    // and need not be set again after it.
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    runner->touchBegan(Vec2());
    runner->touchEnded(Vec2());
    runner->backKey();
    EXPECT_TRUE(log.empty());

    scene->addChild(layer);
    // The log gains only "layer began", since the class does not override the handler for the end
    // of a touch.
    runner->tap(Vec2());
    runner->backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "back"}));

    log.clear();
    layer->removeFromParent();
    runner->tap(Vec2());
    runner->backKey();
    EXPECT_TRUE(log.empty());
}

}  // namespace
