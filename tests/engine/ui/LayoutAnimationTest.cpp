// Named layout animations: end calls, their frames, replacing and chaining animations, and what
// an animation leaves alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// At 60 Hz an animation of d seconds ends in frame ceil(60 d) after it is played.
const char* const kDialog = R"({
  "root": {"type": "Panel", "name": "root", "size": [720, 1280], "children": [
    {"type": "Widget", "name": "box", "x": 360, "y": 640, "size": [200, 100], "children": [
      {"type": "Widget", "name": "star", "x": 100, "y": 80, "size": [20, 20]}]}]},
  "animations": [
    {"name": "Add", "duration": 0.3,
     "tracks": {"box": [{"t": 0, "scale": 0}, {"t": 0.2, "scale": 1.1}, {"t": 0.3, "scale": 1}]}},
    {"name": "Remove", "duration": 0.2,
     "tracks": {"box": [{"t": 0}, {"t": 0.2, "scale": 0.2, "opacity": 0}]}},
    {"name": "star", "duration": 0.5,
     "tracks": {"star": [{"t": 0, "y": 200}, {"t": 0.5, "y": 80}]}},
    {"name": "on", "duration": 1.0, "loop": true,
     "tracks": {"star": [{"t": 0, "rotation": 0}, {"t": 1.0, "rotation": 360}]}},
    {"name": "now", "duration": 0, "tracks": {"box": [{"t": 0, "x": 100}]}}
  ]
})";

class LayoutAnimation : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        ui = UILayer::create();
        scene->addChild(ui);
        root = LayoutReader::getInstance()->loadFromString("Dialog_UI.ExportJson", kDialog);
        ASSERT_NE(root, nullptr);
        ui->addWidget(root);
        box = root->findByName("box");
        star = root->findByName("star");
    }
    void TearDown() override {
        runner.reset();
        LayoutReader::destroyInstance();
        LayoutAnimationManager::destroyInstance();
    }
    LayoutAnimationManager* manager() { return LayoutAnimationManager::getInstance(); }
    // An end call that records the frame it came in, counted from 1 after the play.
    std::function<void()> recordEnd(const std::string& what) {
        return [this, what] { log.push_back("f" + std::to_string(frame()) + " " + what); };
    }
    void markStart() { start = runner->frame(); }
    // The frame being stepped (the runner counts it once it is done).
    unsigned long long frame() const { return runner->frame() - start + 1; }

    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    UILayer* ui = nullptr;
    Widget* root = nullptr;
    Widget* box = nullptr;
    Widget* star = nullptr;
    std::vector<std::string> log;
    unsigned long long start = 0;
};

struct EndCase {
    const char* name;
    const char* animation;
    int frames;
    std::vector<std::string> expected;
};

class EndCall : public LayoutAnimation, public testing::WithParamInterface<EndCase> {};

TEST_P(EndCall, ComesOnceInTheFrameTheAnimationEnds) {
    markStart();
    ASSERT_TRUE(manager()->play(root, GetParam().animation, recordEnd("end")));
    runner->step(GetParam().frames);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Animations, EndCall,
                         testing::Values(EndCase{"Add", "Add", 40, {"f18 end"}},
                                         EndCase{"Remove", "Remove", 40, {"f12 end"}},
                                         EndCase{"ZeroDurationEndsInTheFirstFrame", "now", 5, {"f1 end"}},
                                         EndCase{"LoopingNeverEnds", "on", 200, {}}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(LayoutAnimation, TheEndCallSeesTheLastPose) {
    float scaleAtEnd = -1;
    ASSERT_TRUE(manager()->play(root, "Add", [&] { scaleAtEnd = box->getScale(); }));
    runner->step(5);
    EXPECT_GT(box->getScale(), 0);
    EXPECT_LT(box->getScale(), 1.1f);
    runner->step(13);
    EXPECT_FLOAT_EQ(scaleAtEnd, 1.0f);
}

TEST_F(LayoutAnimation, OnlyTheFieldsItsKeysSetMove) {
    box->setPosition(50, 60);  // the game moved the dialog
    box->setRotation(15);
    ASSERT_TRUE(manager()->play(root, "Remove"));
    runner->step(12);
    EXPECT_EQ(box->getPosition(), Vec2(50, 60));
    EXPECT_FLOAT_EQ(box->getRotation(), 15);
    EXPECT_NEAR(box->getScale(), 0.2f, 1e-5);
    EXPECT_EQ(box->getOpacity(), 0);
    // The first key without fields started from the pose the game left, so nothing jumped.
    EXPECT_FLOAT_EQ(star->getPositionY(), 80);
}

TEST_F(LayoutAnimation, PlayingAnotherDropsTheFirstEndCall) {
    markStart();
    ASSERT_TRUE(manager()->play(root, "Add", recordEnd("Add")));
    runner->step(5);
    ASSERT_TRUE(manager()->play(root, "Remove", recordEnd("Remove")));
    runner->step(40);
    EXPECT_EQ(log, (std::vector<std::string>{"f17 Remove"}));
    EXPECT_NEAR(box->getScale(), 0.2f, 1e-5);  // Remove started from Add's pose at frame 5
}

TEST_F(LayoutAnimation, StopEndsALoopAndDropsTheEndCall) {
    markStart();
    ASSERT_TRUE(manager()->play(root, "on"));
    runner->step(30);
    const float rotation = star->getRotation();
    EXPECT_NEAR(rotation, 180, 1e-3);
    manager()->stop(root);
    runner->step(30);
    EXPECT_FLOAT_EQ(star->getRotation(), rotation);

    ASSERT_TRUE(manager()->play(root, "Add", recordEnd("Add")));
    manager()->stop(root);
    runner->step(40);
    EXPECT_TRUE(log.empty());
}

// The win screen's chain: the end of "star" plays the looping "on" on the same tree.
TEST_F(LayoutAnimation, AnEndCallMayPlayTheNextAnimation) {
    markStart();
    ASSERT_TRUE(manager()->play(root, "star", [&] {
        log.push_back("f" + std::to_string(frame()) + " star");
        EXPECT_TRUE(manager()->play(root, "on", recordEnd("on")));
    }));
    runner->step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"f30 star"}));
    EXPECT_FLOAT_EQ(star->getPositionY(), 80);
    runner->step(15);
    EXPECT_NEAR(star->getRotation(), 90, 1e-3);  // "on" began in the frame after "star" ended
    EXPECT_EQ(log.size(), 1u);
}

// The dialogs' close: the end of "Remove" takes the whole layer away.
TEST_F(LayoutAnimation, AnEndCallMayRemoveTheTree) {
    ASSERT_TRUE(manager()->play(root, "Remove", [&] { ui->removeFromParent(); }));
    runner->step(12);
    EXPECT_EQ(scene->getChildren().size(), 0u);
    EXPECT_EQ(LayoutReader::getInstance()->getLoadedLayout("Dialog_UI.ExportJson"), nullptr);
    runner->step(5);
}

TEST_F(LayoutAnimation, APausedTreeHoldsItsAnimation) {
    markStart();
    ASSERT_TRUE(manager()->play(root, "Add", recordEnd("end")));
    runner->step(5);
    root->pause();
    runner->step(30);
    EXPECT_TRUE(log.empty());
    root->resume();
    runner->step(13);
    EXPECT_EQ(log, (std::vector<std::string>{"f48 end"}));
}

TEST_F(LayoutAnimation, ByFileNameItPlaysOnTheTreeLoadedLast) {
    Widget* second = LayoutReader::getInstance()->load("Dialog_UI.ExportJson");
    ASSERT_NE(second, nullptr);
    ui->addWidget(second);
    ASSERT_TRUE(manager()->play("Dialog_UI.ExportJson", "Remove"));
    runner->step(12);
    EXPECT_NEAR(second->findByName("box")->getScale(), 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(box->getScale(), 1);
    // When the last one goes, the one before it is the loaded one again.
    second->removeFromParent();
    runner->step();
    ASSERT_TRUE(manager()->play("Dialog_UI.ExportJson", "Remove"));
    runner->step(12);
    EXPECT_NEAR(box->getScale(), 0.2f, 1e-5);
}

TEST_F(LayoutAnimation, UnknownNamesAreRefusedWithAWarning) {
    cooktest::LogCapture capture;
    int ends = 0;
    EXPECT_FALSE(manager()->play(root, "Bounce", [&] { ++ends; }));
    EXPECT_FALSE(manager()->play("Other_UI.ExportJson", "Add", [&] { ++ends; }));
    EXPECT_FALSE(manager()->play(static_cast<Widget*>(nullptr), "Add"));
    EXPECT_FALSE(manager()->play(box, "Add"));  // not the root of a loaded layout
    runner->step(30);
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(box->getScale(), 1);
    EXPECT_TRUE(capture.contains("Bounce"));
    EXPECT_TRUE(capture.contains("Other_UI.ExportJson"));
}

TEST_F(LayoutAnimation, AWidgetTheGameRemovedIsSkipped) {
    star->removeFromParent();
    markStart();
    ASSERT_TRUE(manager()->play(root, "star", recordEnd("end")));
    runner->step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"f30 end"}));
}

// Tools pose a tree at a moment of an animation without playing it.
TEST_F(LayoutAnimation, ShowFramePosesWithoutPlaying) {
    ASSERT_TRUE(manager()->showFrame(root, "Add", 0.2));
    EXPECT_NEAR(box->getScale(), 1.1f, 1e-5);
    ASSERT_TRUE(manager()->showFrame(root, "Remove", 99));  // past the end: the end pose
    EXPECT_NEAR(box->getScale(), 0.2f, 1e-5);
    EXPECT_EQ(box->getOpacity(), 0);
    ASSERT_TRUE(manager()->showFrame(root, "now", 0));
    EXPECT_FLOAT_EQ(box->getPositionX(), 100);
    EXPECT_FALSE(manager()->showFrame(root, "Bounce", 0));
    EXPECT_EQ(root->getActionByTag(LayoutAnimationManager::kActionTag), nullptr);
    runner->step(30);  // nothing runs on
    EXPECT_NEAR(box->getScale(), 0.2f, 1e-5);
}

}  // namespace
