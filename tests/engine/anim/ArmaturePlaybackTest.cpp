/*
 * Plays movements of one small armature in a headless scene and checks when events arrive, in what
 * order, and how bones are posed. The fixture registers the armature text anew for each test. Most
 * tests put an armature on stage with listeners that log events by frame number, call play(), step
 * the runner and compare the whole log, so an extra or late event fails as well. Others let
 * listeners stop, replace or remove the armature in the middle of a tick. The rest cover pausing,
 * pooling, unknown names, interpolation, deferred posing and the bounding box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/Bone.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/SyntheticArmatures.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// 60 Hz frames: an event at t fires in frame ceil(t × 60) (t = 0 in the first frame).
const char* const kHero = R"({
  "armatures": [{
    "name": "hero",
    "bones": [{"name": "body", "size": [40, 60]}, {"name": "arm", "size": [10, 30], "x": 20, "y": 10}],
    "movements": [
      {"name": "once", "duration": 0.5,
       "events": [{"t": 0, "name": "begin"}, {"t": 0.25, "name": "mid"}, {"t": 0.25, "name": "mid2"},
                  {"t": 0.5, "name": "end"}]},
      {"name": "loop", "duration": 0.25, "loop": true, "events": [{"t": 0.1, "name": "tick"}]},
      {"name": "instant", "duration": 0, "events": [{"t": 0, "name": "now"}]},
      {"name": "walk", "duration": 1,
       "tracks": {"body": [{"t": 0, "x": 0}, {"t": 1, "x": 100, "rotation": 720, "opacity": 0}]}}
    ]
  }]
})";

// An armature that counts its destruction, made the way a game subclass makes its own.
class TrackedArmature : public Armature {
public:
    static TrackedArmature* create(const std::string& name, int* destroyed) {
        auto* a = new TrackedArmature;
        // Set before the init, so an armature that fails to initialise is counted when it is
        // released.
        a->destroyed_ = destroyed;
        if (!a->initWithName(name)) {
            // The new object holds its first reference, so release() destroys it here; the
            // destructor is private and a plain delete from outside would not compile.
            a->release();
            return nullptr;
        }
        return autoreleased(a);
    }

private:
    ~TrackedArmature() override {
        // Writes through a borrowed pointer, so the counter must outlive the armature.
        if (destroyed_) ++*destroyed_;
    }
    int* destroyed_ = nullptr;
};

// Has no default case, which lets the compiler warn when an enumerator is added and not handled.
// The "?" covers values outside the enumeration.
const char* eventName(Armature::MovementEvent e) {
    switch (e) {
        case Armature::MovementEvent::Start:
            return "start";
        case Armature::MovementEvent::Complete:
            return "complete";
        case Armature::MovementEvent::LoopComplete:
            return "loopComplete";
    }
    return "?";
}

class ArmaturePlayback : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        ASSERT_TRUE(
            ArmatureDataManager::getInstance()->addArmatureFileInfoFromString("fx/hero.ExportJson", kHero));
    }
    // The runner goes first, and with it the scene and its armatures, then the data they were made
    // from.
    void TearDown() override {
        runner.reset();
        ArmatureDataManager::destroyInstance();
    }

    // Records every event as "f<frame> <what>", frame counted from 1 after play().
    void listen(Armature* a) {
        // Both listeners capture the fixture, not the armature, so they stay valid until the
        // armature goes with the stage in TearDown.
        a->setMovementListener([this](Armature*, Armature::MovementEvent e, const std::string& m) {
            log.push_back("f" + std::to_string(frame()) + " " + eventName(e) + " " + m);
        });
        a->setFrameEventListener([this](Armature*, const std::string& e, const std::string&) {
            log.push_back("f" + std::to_string(frame()) + " " + e);
        });
    }
    // While a frame runs, runner->frame() still counts finished frames. With startFrame 0 the 15th
    // step sees 14 and yields 15.
    int frame() const { return static_cast<int>(runner->frame() - startFrame) + 1; }
    Armature* makeOnStage(Node* parent = nullptr) {
        Armature* a = Armature::create("hero");
        (parent ? parent : scene)->addChild(a);
        listen(a);
        // Taken last, so play() has to follow before the next step if its first frame is to be
        // numbered 1.
        startFrame = runner->frame();
        return a;
    }

    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    std::vector<std::string> log;
    unsigned long long startFrame = 0;
};

// frames is the number of steps. It may run past the end of the movement to show that nothing more
// arrives, as with 40 steps for a movement that ends in frame 30.
struct OrderCase {
    const char* name;
    const char* movement;
    Armature::Loop loop;
    int frames;
    std::vector<std::string> expected;
};

class EventOrder : public ArmaturePlayback, public testing::WithParamInterface<OrderCase> {};

TEST_P(EventOrder, EventsArriveInTheirFramesAndInOrder) {
    Armature* a = makeOnStage();
    ASSERT_TRUE(a->play(GetParam().movement, GetParam().loop));
    runner->step(GetParam().frames);
    EXPECT_EQ(log, GetParam().expected);
}

// "loop" lasts 0.25 s or 15 frames and ticks in its 6th, so passes give 6, 21 and 36. When "once"
// is forced to repeat, frame 30 is both the end of one pass and time 0 of the next: "end", the
// loop event and "begin" share that tick in this order. "instant" has no length to loop over, so
// it completes even under Forever.
INSTANTIATE_TEST_SUITE_P(Movements, EventOrder,
                         testing::Values(OrderCase{"Once",
                                                   "once",
                                                   Armature::Loop::Default,
                                                   40,
                                                   {"f1 start once", "f1 begin", "f15 mid", "f15 mid2",
                                                    "f30 end", "f30 complete once"}},
                                         OrderCase{
                                             "Looping",
                                             "loop",
                                             Armature::Loop::Default,
                                             46,
                                             {"f1 start loop", "f6 tick", "f15 loopComplete loop", "f21 tick",
                                              "f30 loopComplete loop", "f36 tick", "f45 loopComplete loop"}},
                                         OrderCase{"LoopingPlayedOnce",
                                                   "loop",
                                                   Armature::Loop::Once,
                                                   30,
                                                   {"f1 start loop", "f6 tick", "f15 complete loop"}},
                                         OrderCase{"OncePlayedForeverRestartsItsEventsInTheSameTick",
                                                   "once",
                                                   Armature::Loop::Forever,
                                                   31,
                                                   {"f1 start once", "f1 begin", "f15 mid", "f15 mid2",
                                                    "f30 end", "f30 loopComplete once", "f30 begin"}},
                                         OrderCase{"ZeroDurationCompletesInTheFirstTick",
                                                   "instant",
                                                   Armature::Loop::Forever,
                                                   5,
                                                   {"f1 start instant", "f1 now", "f1 complete instant"}}),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST_F(ArmaturePlayback, PlayingStateFollowsTheMovement) {
    Armature* a = makeOnStage();
    EXPECT_FALSE(a->isPlaying());
    a->play("once");
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(a->isComplete());
    // 29 steps are 0.483 s, just short of the 0.5 s duration; the next step reaches it.
    runner->step(29);
    EXPECT_TRUE(a->isPlaying());
    runner->step();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->isComplete());
    // The clock ends on the duration itself, without the rounding left by summing 30 steps.
    EXPECT_DOUBLE_EQ(a->getCurrentTime(), 0.5);
    a->play("loop");
    EXPECT_FALSE(a->isComplete());
    // Six full passes of 15 frames and 10 frames of a seventh: a looping movement never counts as
    // complete.
    runner->step(100);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(a->isComplete());
}

TEST_F(ArmaturePlayback, StopFreezesThePoseAndEndsTheEvents) {
    Armature* a = makeOnStage();
    a->play("walk");
    runner->step(30);
    // Read through getBone(), which also brings the bones up to the current time.
    float x = a->getBone("body")->getPositionX();
    a->stop();
    runner->step(60);
    EXPECT_FALSE(a->isPlaying());
    // Stopping is not completing: neither the state nor the log, which ends at "start", may say
    // so.
    EXPECT_FALSE(a->isComplete());
    EXPECT_EQ(a->getBone("body")->getPositionX(), x);
    EXPECT_EQ(log, (std::vector<std::string>{"f1 start walk"}));
}

TEST_F(ArmaturePlayback, AListenerSetAfterPlayStillHearsTheStart) {
    Armature* a = Armature::create("hero");
    scene->addChild(a);
    // The listeners are attached only after this call. They still hear the start because it is
    // delivered in the first tick, not from inside play().
    a->play("instant");
    startFrame = runner->frame();
    listen(a);
    runner->step();
    EXPECT_EQ(log, (std::vector<std::string>{"f1 start instant", "f1 now", "f1 complete instant"}));
}

TEST_F(ArmaturePlayback, PlayingAgainRestartsWithoutCompletingTheFirst) {
    Armature* a = makeOnStage();
    a->play("once");
    runner->step(10);
    // Comes after 10 frames, before "mid" is due in frame 15. The first movement vanishes without
    // "complete once", and the new one starts in the next step, frame 11.
    a->play("instant");
    runner->step(40);
    EXPECT_EQ(log, (std::vector<std::string>{"f1 start once", "f1 begin", "f11 start instant", "f11 now",
                                             "f11 complete instant"}));
}

TEST_F(ArmaturePlayback, AMovementChainedFromCompleteStartsNextFrame) {
    Armature* a = makeOnStage();
    // Replaces the movement listener set by makeOnStage(); the one for frame events stays and logs
    // "tick".
    a->setMovementListener([&](Armature* self, Armature::MovementEvent e, const std::string& m) {
        log.push_back("f" + std::to_string(frame()) + " " + eventName(e) + " " + m);
        // "complete" arrives in frame 1 and the chained movement gets its first tick in frame 2.
        // Its 6th and 15th frames are then 7 and 16, one later than for a movement started in
        // frame 1.
        if (e == Armature::MovementEvent::Complete && m == "instant")
            self->play("loop", Armature::Loop::Once);
    });
    a->play("instant");
    runner->step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"f1 start instant", "f1 now", "f1 complete instant",
                                             "f2 start loop", "f7 tick", "f16 complete loop"}));
}

// What a frame-event handler does to the armature at "mid": the rest of that tick's events are
// dropped and nothing is touched after the armature dies.
struct HandlerCase {
    const char* name;
    // Gets the armature and its parent, so a case can remove either one from inside the event.
    std::function<void(Armature*, Node* holder)> action;
    bool destroyed;
    std::vector<std::string> expected;
};

class HandlerChangesPlayback : public ArmaturePlayback, public testing::WithParamInterface<HandlerCase> {
protected:
    int destroyed = 0;  // outlives the scene, which goes in TearDown
};

TEST_P(HandlerChangesPlayback, RestOfTheTickIsDroppedSafely) {
    // An extra node between scene and armature, so that one case can take the parent away and the
    // armature with it.
    Node* holder = Node::create();
    scene->addChild(holder);
    TrackedArmature* a = TrackedArmature::create("hero", &destroyed);
    holder->addChild(a);
    startFrame = runner->frame();
    listen(a);
    a->setFrameEventListener([&](Armature* self, const std::string& e, const std::string&) {
        log.push_back("f" + std::to_string(frame()) + " " + e);
        // The action is the last thing done here, because it may bring down the armature that owns
        // this callback; nothing captured is used afterwards.
        if (e == "mid") GetParam().action(self, holder);
    });
    a->play("once");
    runner->step(40);
    // Counts destructions within the 40 steps, before TearDown drops the scene and what is still
    // on it.
    EXPECT_EQ(destroyed, GetParam().destroyed ? 1 : 0);
    EXPECT_EQ(log, GetParam().expected);
}

// "mid2" has the same time as "mid" and would be next in frame 15, so its absence from the
// expected logs shows that the rest of the tick was dropped. A movement started from the handler
// waits for frame 16.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerChangesPlayback,
    testing::Values(
        HandlerCase{"RemovesTheArmature",
                    [](Armature* a, Node*) { a->removeFromParent(); },
                    true,
                    {"f1 start once", "f1 begin", "f15 mid"}},
        HandlerCase{"RemovesItsParent",
                    [](Armature*, Node* holder) { holder->removeFromParent(); },
                    true,
                    {"f1 start once", "f1 begin", "f15 mid"}},
        HandlerCase{
            "Stops", [](Armature* a, Node*) { a->stop(); }, false, {"f1 start once", "f1 begin", "f15 mid"}},
        HandlerCase{"PlaysAnother",
                    [](Armature* a, Node*) {
                        // Clears the callback from inside its own call. It is also why "now" of
                        // the next movement is not in the expected log, while the movement
                        // listener still reports start and complete.
                        a->setFrameEventListener(nullptr);
                        a->play("instant");
                    },
                    false,
                    {"f1 start once", "f1 begin", "f15 mid", "f16 start instant", "f16 complete instant"}}),
    [](const testing::TestParamInfo<HandlerCase>& info) { return info.param.name; });

TEST_F(ArmaturePlayback, PausedOrOffStageArmaturesDoNotAdvance) {
    Armature* a = makeOnStage();
    a->play("once");
    a->pause();
    runner->step(60);
    // Pausing holds the clock but does not end the movement, so it still counts as playing.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->getCurrentTime(), 0);
    a->resume();
    runner->step(5);
    // Only the 5 steps after resume() count; the 60 paused ones are not caught up.
    EXPECT_NEAR(a->getCurrentTime(), 5.0 / 60, 1e-6);
}

TEST_F(ArmaturePlayback, APooledArmatureKeepsPlayingAfterItIsAddedAgain) {
    Armature* a = makeOnStage();
    // Without this reference removeFromParent() below would drop the last one and destroy the
    // armature.
    a->retain();  // as a pool does
    a->play("loop");
    runner->step(3);
    a->removeFromParent();  // with cleanup: its timer goes
    runner->step(3);
    Node* other = Node::create();
    scene->addChild(other);
    other->addChild(a);
    // The removal took the timer away, so the armature must be ticking again after it got a new
    // parent. "once" needs all 30 steps, which leaves no room for a lost frame.
    a->play("once");
    runner->step(30);
    EXPECT_TRUE(a->isComplete());
    // Balances the retain() above; the new parent keeps its own reference.
    a->release();
}

TEST_F(ArmaturePlayback, UnknownNamesFailWithoutChangingAnything) {
    cooktest::LogCapture capture;
    EXPECT_EQ(Armature::create("villain"), nullptr);
    EXPECT_EQ(capture.count("armature villain is not registered"), 1);
    Armature* a = makeOnStage();
    a->play("loop");
    // The name is checked before anything changes, so the running "loop" goes on as if the call
    // had not been made.
    EXPECT_FALSE(a->play("fly"));
    EXPECT_EQ(capture.count("armature hero has no movement fly"), 1);
    EXPECT_EQ(a->getCurrentMovement(), "loop");
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(a->hasMovement("fly"));
    // A negative duration stands for an unknown movement, as 0 is a valid length: "instant" has
    // it.
    EXPECT_LT(a->getMovementDuration("fly"), 0);
    EXPECT_DOUBLE_EQ(a->getMovementDuration("once"), 0.5);
}

TEST_F(ArmaturePlayback, TracksInterpolateBetweenKeys) {
    Armature* a = makeOnStage();
    a->play("walk");
    runner->step(30);
    Bone* body = a->getBone("body");
    // Bones sit at their skeleton position plus the armature's anchor. Subtracting the anchor in
    // world space leaves the track's value, half of 0 to 100.
    EXPECT_NEAR(
        a->convertToWorldSpace(body->getPosition()).x - a->convertToWorldSpace(a->getAnchorPointInPoints()).x,
        50, 1e-3);
    EXPECT_NEAR(body->getRotation(), 360, 1e-3);
    // The first key names no opacity and inherits 255 from the setup; halfway to 0 is 127.5, which
    // the bone holds as the whole number 127.
    EXPECT_EQ(body->getOpacity(), 127);
    // A bone without a track keeps its setup pose.
    Bone* arm = a->getBone("arm");
    EXPECT_NEAR(arm->getPositionX() - a->getAnchorPointInPoints().x, 20, 1e-4);
}

TEST_F(ArmaturePlayback, WithoutARendererTheBonesArePosedWhenNextDrawnOrAskedFor) {
    Armature* a = makeOnStage();
    // Taken from the list and not by name, because getBone() would pose the bones and spoil the
    // check below.
    Bone* body = a->getBones()[0];
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Has to be put back by hand, as is done before the drawing and again at the end of the test.
    Director::getInstance()->setRenderer(nullptr);
    a->play("walk");
    runner->step(30);
    EXPECT_NEAR(body->getRotation(), 0, 1e-3) << "ticks without a renderer leave the bones alone";
    // Half of the 1 s movement has passed, so half of 720 degrees. body, read through the plain
    // pointer, was still at 0 one line earlier.
    EXPECT_NEAR(a->getBone("body")->getRotation(), 360, 1e-3) << "asking for a bone poses them";
    runner->step(15);
    Director::getInstance()->setRenderer(renderer);
    // Draws directly without a step, so time stays at 45 frames: 0.75 × 720 = 540.
    a->visit(*renderer, AffineTransform::identity());
    EXPECT_NEAR(body->getRotation(), 540, 1e-3) << "drawing poses them";
    // The events are those of a drawn armature.
    a->play("once");
    Director::getInstance()->setRenderer(nullptr);
    // 45 frames have passed, so this movement starts in frame 46 and its events at frames 15 and
    // 30 land on 60 and 75. The steps run without a renderer, yet no event is lost or late.
    runner->step(31);
    Director::getInstance()->setRenderer(renderer);
    EXPECT_EQ(log, (std::vector<std::string>{"f1 start walk", "f46 start once", "f46 begin", "f60 mid", "f60 mid2",
                                             "f75 end", "f75 complete once"}));
}

TEST_F(ArmaturePlayback, ContentSizeIsTheSetupBoundingBoxAndTheAnchorIsTheSkeletonOrigin) {
    Armature* a = makeOnStage();
    // body [-20, 20] × [-30, 30] and arm [15, 25] × [-5, 25]
    EXPECT_EQ(a->getContentSize(), Size(45, 60));
    // Places the skeleton origin, not the middle of the box. The box reaches from -20 to 25 and
    // from -30 to 30, so the origin lies 20 from its left and 30 from its bottom edge.
    a->setPosition(100, 200);
    Vec2 bodyOrigin = a->getBone("body")->convertToWorldSpaceAR(Vec2());
    EXPECT_NEAR(bodyOrigin.x, 100, 1e-4);
    EXPECT_NEAR(bodyOrigin.y, 200, 1e-4);
    Vec2 armOrigin = a->getBone("arm")->convertToWorldSpaceAR(Vec2());
    // The arm's setup offset of (20, 10) added to the armature's position.
    EXPECT_NEAR(armOrigin.x, 120, 1e-4);
    EXPECT_NEAR(armOrigin.y, 210, 1e-4);
}

TEST_F(ArmaturePlayback, SyntheticPiecesDeliverRemoveEndHeadless) {
    cooktest::registerSyntheticPiece("fruit_a", "apple");
    Armature* a = Armature::create("fruit_a");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    EXPECT_EQ(a->getContentSize(), Size(84, 84));
    // This armature does not come from makeOnStage(), so the frame base and the listeners are set
    // up by hand.
    startFrame = runner->frame();
    listen(a);
    a->setVisible(false);  // a hidden body still delivers its events
    a->play("apple_Remove");
    runner->step(40);
    // Frame 18 corresponds to 0.3 s and frame 30 to 0.5 s, so the piece reports RemoveEnd well
    // before its movement completes.
    EXPECT_EQ(log, (std::vector<std::string>{"f1 start apple_Remove", "f18 RemoveEnd",
                                             "f30 complete apple_Remove"}));
}

}  // namespace
