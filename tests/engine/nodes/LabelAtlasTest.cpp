/*
 * Lays out text from fixed-size glyph cells of an atlas image and checks sizes, texture
 * coordinates, positions and colours by reading the vertices a visit records. The atlases are
 * plain white images made for each test, since where the cells lie matters here and not what they
 * show. A last test checks the plain coloured layer with the same helpers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/RecordingRenderer.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

class LabelAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        // Twelve 10 × 16 glyphs "0"…"9", ":", ";" in one row, and the same in two rows of six.
        content.solid("font/row.png", 120, 16, 0xffffffff);
        content.solid("font/grid.png", 60, 32, 0xffffffff);
    }
    void TearDown() override { runner.reset(); }

    // Joins the vertices of every draw in one visit, in drawing order, with four for each visible
    // glyph. The recorder keeps that visit's draws until the next call, so a test may also look at
    // their textures.
    std::vector<RenderVertex> drawnVertices(Node* node) {
        recorder.clear();
        node->visit(recorder, AffineTransform::identity());
        std::vector<RenderVertex> all;
        for (auto& d : recorder.draws) all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        return all;
    }

    cooktest::TempContent content;
    std::unique_ptr<headless::HeadlessRunner> runner;
    cooktest::RecordingRenderer recorder;
};

TEST_F(LabelAtlasTest, ContentSizeIsOneCellPerCharacter) {
    LabelAtlas* label = LabelAtlas::create("123", "font/row.png", 10, 16, '0');
    EXPECT_EQ(label->getContentSize(), Size(30, 16));
    // The colon follows 9 in ASCII, so it sits in the atlas as the eleventh cell, and a clock text
    // needs no special handling.
    label->setString(":50");
    EXPECT_EQ(label->getString(), ":50");
    // An empty text has no width but keeps the height of a line.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 16));
    EXPECT_TRUE(drawnVertices(label).empty());
}

TEST_F(LabelAtlasTest, EachCharacterShowsItsCellOfTheAtlas) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        float u0, v0;  // top-left texture coordinate of the first character's cell
    } cases[] = {
        {"first glyph", "font/row.png", "0", 0, 0},
        {"digit", "font/row.png", "7", 70.0f / 120, 0},
        {"colon after nine", "font/row.png", ":", 100.0f / 120, 0},
        {"semicolon last", "font/row.png", ";", 110.0f / 120, 0},
        {"second row of a grid", "font/grid.png", "8", 20.0f / 60, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelAtlas* label = LabelAtlas::create(c.text, c.file, 10, 16, '0');
        auto v = drawnVertices(label);
        // Must hold before v[3] is read below.
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[3].u, c.u0);  // top-left corner
        EXPECT_FLOAT_EQ(v[3].v, c.v0);
    }
}

TEST_F(LabelAtlasTest, CharactersOutsideTheAtlasLeaveTheirCellEmpty) {
    // '/' comes just before '0' and '<' just after ';', so the text tests both ends of the atlas
    // range. Each still counts towards the width: 4 × 10 = 40.
    LabelAtlas* label = LabelAtlas::create("1/2<", "font/row.png", 10, 16, '0');
    EXPECT_EQ(label->getContentSize(), Size(40, 16));
    auto v = drawnVertices(label);
    ASSERT_EQ(v.size(), 8u);  // "1" and "2"
    EXPECT_FLOAT_EQ(v[0].x, 0);
    // v[4] is the first vertex of the second glyph drawn, '2', which is the third character and so
    // starts at 2 × 10.
    EXPECT_FLOAT_EQ(v[4].x, 20);  // "2" keeps its place after the empty "/"
}

TEST_F(LabelAtlasTest, TintAndOpacityColourEveryGlyph) {
    LabelAtlas* label = LabelAtlas::create("12", "font/row.png", 10, 16, '0');
    label->setColor(Color3B(250, 100, 0));
    label->setOpacity(90);
    // The opacity ends up as the alpha of each vertex colour, next to the unchanged tint.
    for (const RenderVertex& v : drawnVertices(label)) EXPECT_EQ(v.color, Color4B(250, 100, 0, 90));
}

TEST_F(LabelAtlasTest, MissingAtlasKeepsTheSizeAndDrawsNothing) {
    cooktest::LogCapture log;
    // The size comes from the cell size passed in and the text length, 2 × 54 by 80, and does not
    // need the image.
    LabelAtlas* label = LabelAtlas::create("42", "font/none.png", 54, 80, '0');
    EXPECT_EQ(label->getContentSize(), Size(108, 80));
    EXPECT_TRUE(drawnVertices(label).empty());
    // One message in total, although the label is both created and drawn.
    EXPECT_EQ(log.count("font/none.png"), 1);
}

TEST_F(LabelAtlasTest, LayerColorFillsTheVisibleSizeWithItsColourAndOpacity) {
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 200));
    EXPECT_EQ(dim->getContentSize(), Director::getInstance()->getVisibleSize());
    EXPECT_EQ(dim->getOpacity(), 200);
    auto v = drawnVertices(dim);
    ASSERT_EQ(v.size(), 4u);
    // A plain fill has no texture, so the renderer must accept a null one.
    EXPECT_EQ(recorder.draws[0].texture, nullptr);
    EXPECT_EQ(v[0].color, Color4B(0, 0, 0, 200));
    EXPECT_FLOAT_EQ(v[2].x, 720);
    // At zero opacity the layer issues no draw at all, rather than an invisible quad.
    dim->setOpacity(0);
    EXPECT_TRUE(drawnVertices(dim).empty());
}

}  // namespace
