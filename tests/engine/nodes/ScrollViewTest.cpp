/*
 * Exercises a scroll view with simulated drags and checks its vertical offset, which rests between
 * -1320 and 0. Tests set a starting offset, drag through the runner, then step time on until
 * gliding or bouncing has ended. The view's content size is that of the whole list, while touches
 * and drawing are limited to the smaller visible window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/ScrollView.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/RecordingRenderer.h"

using namespace engine;

namespace {

// A view of 720 × 880 at (0, 200) onto a 2200-point list, as the level list uses it.
class ScrollViewTest : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        Node* list = Node::create();
        list->setContentSize(Size(720, 2200));
        view = ScrollView::create(Size(720, 880), list);
        // The content size is the list's 2200 points and not the window's 880; the offset limits
        // come from the difference between the two.
        view->setContentSize(list->getContentSize());
        // The window therefore takes touches from y 200 to 1080, which is where the start points
        // of the drags below come from.
        view->setPosition(0, 200);
        view->setTouchPriority(-350);
        scene->addChild(view);
    }
    void TearDown() override { runner.reset(); }
    float offset() const { return view->getContentOffset().y; }
    // Drags from (360, y) by dy in steps, then lets go.
    void drag(float y, float dy, int steps = 8) { runner->drag(Vec2(360, y), Vec2(360, y + dy), steps); }

    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, OffsetsRangeFromTheTopOfTheListToItsBottom) {
    // 880 - 2200 = -1320 is one end of the range and 0 the other.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, 880 - 2200));
    EXPECT_EQ(view->getContentSize(), Size(720, 2200));
    view->setContentOffset(Vec2(0, -500));
    EXPECT_EQ(offset(), -500);
    // Bouncing on: set offsets are taken as given; off: they stop at the ends.
    view->setContentOffset(Vec2(0, -5000));
    EXPECT_EQ(offset(), -5000);
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, -5000));
    EXPECT_EQ(offset(), -1320);
    view->setContentOffset(Vec2(0, 300));
    EXPECT_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, DraggingMovesTheListAndItGlidesToAStopWithinItsEnds) {
    view->setContentOffset(Vec2(0, -600));
    drag(400, 200);
    // The drag covers 200 points; asking for more than 150 leaves room for movement used up before
    // scrolling starts.
    EXPECT_GT(offset(), -600 + 150);
    float released = offset();
    runner->stepSeconds(3);
    EXPECT_GT(offset(), released);  // it glided on
    EXPECT_LE(offset(), 0);
    EXPECT_GE(offset(), -1320);
    // Once settled, the offset must stay exactly the same, with no slow drift left over.
    float settled = offset();
    runner->stepSeconds(1);
    EXPECT_EQ(offset(), settled);
}

TEST_F(ScrollViewTest, PastTheEndsItBouncesBackOrStopsWhenBouncingIsOff) {
    // maxDuring bounds the offset right after the drag: 300 lets the list follow the finger past
    // the end, 0 demands that it never passes it, and 1e9 leaves it unchecked.
    struct Case {
        const char* name;
        bool bounceable;
        float dragBy;
        float maxDuring, settled;
    } cases[] = {
        {"pulled down past the top", true, 300, 300, 0},
        {"pushed up past the bottom", true, -2000, 1e9f, -1320},
        {"no bouncing at the top", false, 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setBounceable(c.bounceable);
        view->setContentOffset(Vec2(0, 0));
        // Upward drags start at y 300 and downward ones at 1000, both inside the window, since a
        // touch that begins outside would not scroll.
        drag(c.dragBy > 0 ? 300 : 1000, c.dragBy, 20);
        EXPECT_LE(offset(), c.maxDuring);
        runner->stepSeconds(3);
        EXPECT_NEAR(offset(), c.settled, 0.5f);
    }
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrTinyMovesDoNotScroll) {
    view->setContentOffset(Vec2(0, -600));
    drag(150, 300);  // below the view
    EXPECT_EQ(offset(), -600);
    runner->touchBegan(Vec2(360, 500));
    // Four points are too few to count as a drag, so the list neither follows the finger nor
    // glides after release.
    runner->touchMoved(Vec2(360, 504));
    EXPECT_FALSE(view->isTouchMoved());
    runner->touchEnded(Vec2(360, 504));
    runner->stepSeconds(1);
    EXPECT_EQ(offset(), -600);
}

TEST_F(ScrollViewTest, DrawsItsContentCutToTheView) {
    cooktest::RecordingRenderer recorder;
    view->visit(recorder, AffineTransform::identity());
    ASSERT_EQ(recorder.scissors.size(), 1u);
    // The cut is the window at the view's position, 880 high, not the 2200 points of content.
    EXPECT_EQ(recorder.scissors[0], Rect(0, 200, 720, 880));
    // First and last call: whatever the content draws falls between them and is clipped.
    EXPECT_STREQ(recorder.calls.front(), "scissor");
    EXPECT_STREQ(recorder.calls.back(), "end scissor");
}

}  // namespace
