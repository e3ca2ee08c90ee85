/*
 * Checks the geometry of progress bars and nine-slice panels by drawing a node alone into a
 * recording renderer and reading the vertices of its first draw. The anchor is moved to the corner
 * before positions are compared, so the expected coordinates start at 0 and need no offset. In a
 * quad, vertex 0 is the bottom-left corner and vertex 2 the top-right.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/NineSliceSprite.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/RecordingRenderer.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

class ProgressAndNineSlice : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        content.solid("bar.png", 200, 20, 0xffffffff);
        content.solid("panel.png", 30, 30, 0xffffffff);
    }
    void TearDown() override { runner.reset(); }
    // The result refers to the recorder's own storage and is overwritten by the next call, so
    // finish with one node before drawing another. The static empty vector gives a node that draws
    // nothing something valid to refer to.
    const std::vector<RenderVertex>& vertices(Node* node) {
        recorder.clear();
        node->visit(recorder, AffineTransform::identity());
        static const std::vector<RenderVertex> none;
        return recorder.draws.empty() ? none : recorder.draws[0].vertices;
    }

    cooktest::TempContent content;
    std::unique_ptr<headless::HeadlessRunner> runner;
    cooktest::RecordingRenderer recorder;
};

TEST_F(ProgressAndNineSlice, BarShowsItsPercentageOfTheImageFromTheLeftOrTheRight) {
    // The bar is cut, not squeezed: 33% of 200 points ends at x 66 and u 0.33. In reverse, 25%
    // keeps the right-hand 50 points, from x 150 and u 0.75.
    struct Case {
        const char* name;
        float percentage;
        bool reverse;
        float x0, x1, u0, u1;
    } cases[] = {
        {"a third", 33, false, 0, 66, 0, 0.33f},
        {"full", 100, false, 0, 200, 0, 1},
        {"clamped above", 250, false, 0, 200, 0, 1},
        {"reverse", 25, true, 150, 200, 0.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBar* bar = ProgressBar::create("bar.png");
        bar->setAnchorPoint(Vec2());
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(bar->getContentSize(), Size(200, 20));
        const auto& v = vertices(bar);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(v[0].x, c.x0, 1e-3);
        EXPECT_NEAR(v[2].x, c.x1, 1e-3);
        EXPECT_NEAR(v[0].u, c.u0, 1e-5);
        EXPECT_NEAR(v[2].u, c.u1, 1e-5);
    }
    ProgressBar* empty = ProgressBar::create("bar.png");
    // Below zero the percentage is clamped to 0, and a bar of no width submits no quad at all.
    empty->setPercentage(-5);
    EXPECT_EQ(empty->getPercentage(), 0);
    EXPECT_TRUE(vertices(empty).empty());
    // The cast picks the overload that takes a sprite.
    EXPECT_EQ(ProgressBar::create(static_cast<Sprite*>(nullptr)), nullptr);
}

TEST_F(ProgressAndNineSlice, NineSliceKeepsCornersAndStretchesTheMiddle) {
    NineSliceSprite* panel = NineSliceSprite::create("panel.png");  // cut in thirds: 10-point corners
    EXPECT_EQ(panel->getContentSize(), Size(30, 30));
    panel->setAnchorPoint(Vec2());
    panel->setContentSize(Size(300, 100));
    const auto& v = vertices(panel);
    // Nine quads of four vertices.
    ASSERT_EQ(v.size(), 36u);
    // First quad: the top-left corner; fifth: the middle.
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[2].x, 10);
    // y grows upwards but v grows downwards: the top corner spans y 90 to 100, while v is 0 at its
    // upper edge and 1/3 at its lower one.
    EXPECT_FLOAT_EQ(v[0].y, 90);
    EXPECT_FLOAT_EQ(v[2].y, 100);
    EXPECT_FLOAT_EQ(v[3].v, 0);
    EXPECT_NEAR(v[0].v, 1.0f / 3, 1e-6);
    // The fifth quad starts at vertex 4 * 4 = 16. Its width is what the corners leave, from 10 to
    // 300 - 10 = 290, yet it still shows only the middle third of the image.
    EXPECT_FLOAT_EQ(v[16].x, 10);
    EXPECT_FLOAT_EQ(v[18].x, 290);
    EXPECT_FLOAT_EQ(v[16].y, 10);
    EXPECT_FLOAT_EQ(v[18].y, 90);
    EXPECT_NEAR(v[16].u, 1.0f / 3, 1e-6);
    EXPECT_NEAR(v[18].u, 2.0f / 3, 1e-6);
}

TEST_F(ProgressAndNineSlice, NineSliceSmallerThanItsCornersShrinksThem) {
    // The middle rectangle leaves borders of 12 on each side of the 30-point image. Two of them
    // need 24 points, but the panel is 12 wide, so each shrinks to 6.
    NineSliceSprite* panel = NineSliceSprite::create("panel.png", Rect(12, 12, 6, 6));
    panel->setAnchorPoint(Vec2());
    panel->setContentSize(Size(12, 48));
    const auto& v = vertices(panel);
    ASSERT_FALSE(v.empty());
    for (const RenderVertex& p : v) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 12);
    }
    EXPECT_FLOAT_EQ(v[2].x, 6);  // the left corner takes half the width
}

TEST_F(ProgressAndNineSlice, NineSliceOfAMissingImageKeepsItsSizeAndDrawsNothing) {
    cooktest::LogCapture log;
    NineSliceSprite* panel = NineSliceSprite::create("none.png");
    panel->setContentSize(Size(100, 50));
    EXPECT_EQ(panel->getContentSize(), Size(100, 50));
    EXPECT_TRUE(vertices(panel).empty());
}

}  // namespace
