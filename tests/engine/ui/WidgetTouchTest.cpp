// Touches on layout widgets: which widget takes a touch, what its listener hears, and how the
// layout layer shares touches with the handlers around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// Widgets anchor at their centre, panels at their corner. "front" overlaps "back" on the right half.
const char* const kScreen = R"({
  "root": {"type": "Panel", "name": "root", "size": [720, 1280], "children": [
    {"type": "Button", "name": "ok", "tag": 7, "x": 200, "y": 200, "size": [100, 60],
     "normal": "UI/n.png", "pressed": "UI/p.png", "disabled": "UI/d.png"},
    {"type": "Button", "name": "off", "x": 500, "y": 200, "size": [100, 60], "enabled": false},
    {"type": "CheckBox", "name": "sound", "x": 200, "y": 400, "size": [60, 60]},
    {"type": "Widget", "name": "back", "x": 500, "y": 600, "size": [200, 100], "touchEnabled": true},
    {"type": "Widget", "name": "front", "x": 600, "y": 600, "size": [200, 100], "touchEnabled": true},
    {"type": "Widget", "name": "plain", "x": 200, "y": 800, "size": [100, 100]},
    {"type": "Panel", "name": "locked", "x": 400, "y": 750, "size": [200, 100], "enabled": false, "children": [
      {"type": "Button", "name": "inner", "x": 100, "y": 50, "size": [80, 40]}]},
    {"type": "Button", "name": "hidden", "x": 200, "y": 1000, "size": [100, 60], "visible": false}]}
})";

// Turns an event into the word that the expected logs are spelled with, so "ok" and Ended read as
// "ok ended". A value outside the four cases falls through to "?", which matches no expected entry
// and so fails the comparison.
const char* typeName(Widget::TouchEventType type) {
    switch (type) {
        case Widget::TouchEventType::Began:
            return "began";
        case Widget::TouchEventType::Moved:
            return "moved";
        case Widget::TouchEventType::Ended:
            return "ended";
        case Widget::TouchEventType::Cancelled:
            return "cancelled";
    }
    return "?";
}

// A full-screen layer behind the layout that records the touches left to it.
class Behind : public Layer {
public:
    // The layer comes back autoreleased, so the caller has to add it to a parent at once to keep
    // it alive. It keeps only a pointer to the log, which must outlive it; the fixture's log does,
    // as the runner is reset in TearDown before the members go.
    static Behind* create(int priority, std::vector<std::string>* log) {
        auto* layer = autoreleased(new Behind);
        layer->log_ = log;
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Returning true claims the touch, which is why its end is delivered here too. Moves are not
    // recorded, so a touch that moves still leaves just "behind began" and "behind ended".
    bool onTouchBegan(Touch*, Event*) override {
        log_->push_back("behind began");
        return true;
    }
    void onTouchEnded(Touch*, Event*) override { log_->push_back("behind ended"); }

private:
    std::vector<std::string>* log_ = nullptr;
};

class WidgetTouch : public testing::Test {
protected:
    // The images are written before the layout that names them is loaded, and the layout is on the
    // layer before listen looks its widgets up by name. The last step runs one frame before the
    // first touch. "root" and "locked" get no listener, so nothing they might receive shows in the
    // log.
    void SetUp() override {
        content.solid("UI/n.png", 10, 10, 0xff0000ff);
        content.solid("UI/p.png", 10, 10, 0x00ff00ff);
        content.solid("UI/d.png", 10, 10, 0x0000ffff);
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        scene->addChild(Behind::create(0, &log));
        ui = UILayer::create();
        // Lower numbers are asked first, so -1280 puts the layout ahead of the layer behind at 0,
        // and that layer hears only what the layout leaves.
        ui->setTouchPriority(-1280);
        scene->addChild(ui);
        root = LayoutReader::getInstance()->loadFromString("Screen_UI.ExportJson", kScreen);
        ASSERT_NE(root, nullptr);
        ui->addWidget(root);
        for (const char* name : {"ok", "off", "sound", "back", "front", "plain", "inner", "hidden"})
            listen(name);
        runner->step();
    }
    // The singletons are destroyed along with the runner so that no layout or animation state is
    // carried into the next test.
    void TearDown() override {
        runner.reset();
        LayoutReader::destroyInstance();
        LayoutAnimationManager::destroyInstance();
    }
    // Needs the layout on the layer already. A missing name fails the test, but the assertion
    // returns from this helper only, so SetUp goes on with the next name. The listener writes into
    // the fixture's log in the order the events arrive, which lets one list hold the widgets and
    // the layer behind.
    void listen(const std::string& name) {
        Widget* w = ui->getWidgetByName(name);
        ASSERT_NE(w, nullptr) << name;
        w->addTouchEventListener([this](Widget* sender, Widget::TouchEventType type) {
            log.push_back(sender->getName() + " " + typeName(type));
        });
    }

    cooktest::TempContent content;
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    UILayer* ui = nullptr;
    Widget* root = nullptr;
    std::vector<std::string> log;
};

// One touch from start to end. With `from` equal to `to` no move is sent at all, so a tap expects
// no "moved" entry. `cancel` swaps the final lift for a cancellation at `to`.
struct Gesture {
    const char* name;
    Vec2 from, to;  // a move to `to` when it differs from `from`
    bool cancel;
    std::vector<std::string> expected;
};

class TouchPath : public WidgetTouch, public testing::WithParamInterface<Gesture> {};

// A frame runs after each event, so anything the input code puts off to the next frame has
// happened before the next event and before the log is compared. The whole log is compared, so an
// extra entry from another widget or from the layer behind fails as well.
TEST_P(TouchPath, ReachesTheRightListenersInOrder) {
    const Gesture& g = GetParam();
    runner->touchBegan(g.from);
    runner->step();
    if (g.to != g.from) {
        runner->touchMoved(g.to);
        runner->step();
    }
    if (g.cancel)
        runner->touchCancelled(g.to);
    else
        runner->touchEnded(g.to);
    runner->step();
    EXPECT_EQ(log, g.expected);
}

// The points follow from the layout. "ok" is centred on (200, 200) and covers x 150 to 250 and y
// 170 to 230, so (230, 210) is inside and (400, 200) outside. "back" spans x 400 to 600 and
// "front" 500 to 700: 550 lies in both, 420 only in "back". "locked" has its corner at (400, 750),
// which puts "inner" at (500, 800).
INSTANTIATE_TEST_SUITE_P(
    Gestures, TouchPath,
    testing::Values(
        Gesture{"TapOnAButton", {200, 200}, {200, 200}, false, {"ok began", "ok ended"}},
        Gesture{"MovedWithinTheButton", {200, 200}, {230, 210}, false, {"ok began", "ok moved", "ok ended"}},
        Gesture{"LiftedOutsideIsCancelled",
                {200, 200},
                {400, 200},
                false,
                {"ok began", "ok moved", "ok cancelled"}},
        Gesture{"CancelledBySystem", {200, 200}, {200, 200}, true, {"ok began", "ok cancelled"}},
        Gesture{"StartedOffTheButtonNeverReachesIt",
                {400, 200},
                {200, 200},
                false,
                {"behind began", "behind ended"}},
        Gesture{"DisabledButtonLetsTheTouchThrough",
                {500, 200},
                {500, 200},
                false,
                {"behind began", "behind ended"}},
        Gesture{"WidgetThatTakesNoTouches", {200, 800}, {200, 800}, false, {"behind began", "behind ended"}},
        Gesture{"InsideADisabledPanel", {500, 800}, {500, 800}, false, {"behind began", "behind ended"}},
        Gesture{"HiddenButton", {200, 1000}, {200, 1000}, false, {"behind began", "behind ended"}},
        Gesture{
            "TheTopMostOfOverlappingWidgets", {550, 600}, {550, 600}, false, {"front began", "front ended"}},
        Gesture{"TheLowerWhereOnlyItLies", {420, 600}, {420, 600}, false, {"back began", "back ended"}}),
    [](const testing::TestParamInfo<Gesture>& info) { return info.param.name; });

// No frame runs between the events, so the picture has to change within the event itself. Leaving
// the button does not end its touch: at x 400 it shows the normal image, and back at x 210, inside
// 150 to 250, the pressed one again.
TEST_F(WidgetTouch, AButtonShowsItsPressedImageWhileTheFingerIsOverIt) {
    auto* ok = static_cast<Button*>(ui->getWidgetByName("ok"));
    EXPECT_EQ(ok->getShownImage(), "UI/n.png");
    runner->touchBegan(Vec2(200, 200));
    EXPECT_TRUE(ok->isHighlighted());
    EXPECT_EQ(ok->getShownImage(), "UI/p.png");
    runner->touchMoved(Vec2(400, 200));
    EXPECT_EQ(ok->getShownImage(), "UI/n.png");
    runner->touchMoved(Vec2(210, 200));
    EXPECT_EQ(ok->getShownImage(), "UI/p.png");
    runner->touchEnded(Vec2(210, 200));
    EXPECT_FALSE(ok->isHighlighted());
    EXPECT_EQ(ok->getShownImage(), "UI/n.png");
    ok->setEnabled(false);
    EXPECT_EQ(ok->getShownImage(), "UI/d.png");
}

// The listener reads the box at the moment of Ended, so `seen` holds the state after the toggle:
// true for the first tap, false for the second. The third touch is lifted at x 600, outside the
// box's 170 to 230, so it adds no entry and leaves the box unselected.
TEST_F(WidgetTouch, ACheckBoxTogglesBeforeItsListenerHearsTheEnd) {
    auto* sound = static_cast<CheckBox*>(ui->getWidgetByName("sound"));
    std::vector<bool> seen;
    sound->addTouchEventListener([&](Widget*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::Ended) seen.push_back(sound->isSelected());
    });
    runner->tap(Vec2(200, 400));
    runner->tap(Vec2(200, 400));
    // Lifted elsewhere: no toggle.
    runner->touchBegan(Vec2(200, 400));
    runner->touchEnded(Vec2(600, 400));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sound->isSelected());
}

TEST_F(WidgetTouch, TheLayoutLayerAnswersByItsPriority) {
    // At a priority after the layer behind, the layer behind takes every touch first.
    ui->setTouchPriority(10);
    // The layer behind claims this touch at priority 0 before the layout at 10 is asked, so the
    // button hears nothing although it lies under the finger.
    runner->tap(Vec2(200, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"behind began", "behind ended"}));
    log.clear();
    // The priority is changed on a layer that is already in the scene, and the very next tap has
    // to follow the new order.
    ui->setTouchPriority(-1280);
    runner->tap(Vec2(200, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"ok began", "ok ended"}));
}

TEST_F(WidgetTouch, AListenerMayRemoveTheLayoutWhenTheTouchEnds) {
    Widget* ok = ui->getWidgetByName("ok");
    // This listener takes the place of the one from SetUp; if both were kept, each event would be
    // logged twice and the comparison below would fail.
    ok->addTouchEventListener([&](Widget*, Widget::TouchEventType type) {
        log.push_back(std::string("ok ") + typeName(type));
        // The layer is taken out of the scene from inside its own touch callback, so the dispatch
        // has to get through the rest of this event and the following frames without it.
        if (type == Widget::TouchEventType::Ended) ui->removeFromParent();
    });
    runner->tap(Vec2(200, 200));
    runner->step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"ok began", "ok ended"}));
    // With the layout gone, the same point now reaches the layer behind.
    runner->tap(Vec2(200, 200));
    EXPECT_EQ(log.back(), "behind ended");
}

TEST_F(WidgetTouch, AWidgetTakenAwayDuringTheTouchHearsNoMore) {
    runner->touchBegan(Vec2(200, 200));
    // The button leaves between the beginning and the end of its own touch. It must hear neither
    // the move, the end nor a cancellation, and the layer behind gets nothing either, because the
    // touch was claimed when it began.
    ui->getWidgetByName("ok")->removeFromParent();
    runner->step();
    runner->touchMoved(Vec2(210, 200));
    runner->touchEnded(Vec2(210, 200));
    runner->step();
    EXPECT_EQ(log, (std::vector<std::string>{"ok began"}));
}

}  // namespace
