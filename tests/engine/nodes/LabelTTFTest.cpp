/*
 * Checks text from bytes to screen: decoding UTF-8, measuring and wrapping, placing ink inside a
 * box, falling back to other fonts, and drawing a label as a textured quad. Layout tests call
 * TextRasterizer directly and look at where the opaque pixels of the image lie, so they do not
 * depend on exact glyph shapes. The FontCache is a shared instance that outlives a single test;
 * tests that alter it or count its messages destroy it so that it is built afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/LabelTTF.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/RecordingRenderer.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

const char* const kGameFont = "fonts/VAG Rounded LT Pro Thin.ttf";

// An empty box sets no limit: the text is not wrapped and its size follows from the text itself.
TextStyle style(float size, Size box = Size(), TextHAlignment h = TextHAlignment::Left,
                TextVAlignment v = TextVAlignment::Top) {
    return TextStyle{kGameFont, size, box, h, v};
}

// Where the ink of a rasterised text lies, in pixels (top row 0).
struct Ink {
    // The range starts inverted, so the first inked pixel replaces all four bounds; a right edge
    // still at -1 means that no ink was found.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
    float midX() const { return (left + right) / 2.0f; }
    float midY() const { return (top + bottom) / 2.0f; }
};

Ink inkOf(const Image& image) {
    Ink ink;
    // A pixel counts as ink when its alpha is above 64 of 255, which leaves the faintest smoothed
    // edges out of the bounds.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y)[3] > 64) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

class LabelTTFTest : public testing::Test {
protected:
    void SetUp() override { runner = std::make_unique<headless::HeadlessRunner>(); }
    void TearDown() override { runner.reset(); }
    std::unique_ptr<headless::HeadlessRunner> runner;
};

// Each byte that cannot be part of a valid sequence gives its own U+FFFD, and decoding resumes at
// the next byte, so the 'z' after a stray byte survives. C0 AF would spell a slash in two bytes,
// ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last
// code point; each is rejected byte by byte.
TEST(Utf8, DecodesValidSequencesAndReplacesBrokenBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"ascii", "Ab", {'A', 'b'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE4\xBD\xA0", {0x4F60}},
        {"four bytes", "\xF0\x9F\x8D\x93", {0x1F353}},
        {"truncated at the end", "a\xE4\xBD", {'a', 0xFFFD, 0xFFFD}},
        {"stray continuation", "\x80z", {0xFFFD, 'z'}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"beyond the last code point", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRasterizer::decodeUtf8(c.bytes), c.expected) << c.name;
}

TEST_F(LabelTTFTest, AFontThatShipsNowhereFallsBackToTheRoundedDebianFontSaidOnce) {
    cooktest::LogCapture log;
    // A fresh cache has not looked for any font yet, so the messages counted below come from this
    // test.
    FontCache::destroyInstance();
    // The game's own font has a substitute listed in the content; this name has none.
    const char* const unknown = "fonts/Not Shipped Anywhere.ttf";
    LabelTTF* a = LabelTTF::create("Tap here", unknown, 30);
    // A second label with the same font name must not repeat the message.
    LabelTTF::create("again", unknown, 30);
    EXPECT_GT(a->getContentSize().width, 60);
    EXPECT_GT(a->getContentSize().height, 25);
    EXPECT_EQ(log.count("not found"), 1);
    // The first letter is left out so that the name matches with either a capital or a small one.
    EXPECT_EQ(log.count("omfortaa"), 1);
}

TEST_F(LabelTTFTest, SizeFollowsTheTextTheBoxAndLineBreaks) {
    Size one = TextRasterizer::measure("Swap two fruits", style(30));
    Size two = TextRasterizer::measure("Swap two\nfruits", style(30));
    EXPECT_NEAR(two.height, 2 * one.height, 1);
    EXPECT_LT(two.width, one.width);

    // A width of 200 with a height of 0 wraps the text and lets the height grow with the number of
    // lines.
    LabelTTF* boxed = LabelTTF::create("Swap two fruits to make a line of three of one kind", kGameFont, 30,
                                       Size(200, 0), TextHAlignment::Center);
    EXPECT_EQ(boxed->getContentSize().width, 200);
    EXPECT_GE(boxed->getContentSize().height, 3 * one.height - 1);

    // With both sides set, the box alone decides the size, even for an empty text; without a box
    // an empty label has no size.
    boxed->setDimensions(Size(300, 120));
    EXPECT_EQ(boxed->getContentSize(), Size(300, 120));
    boxed->setString("");
    EXPECT_EQ(boxed->getContentSize(), Size(300, 120));
    EXPECT_EQ(LabelTTF::create("", kGameFont, 30)->getContentSize(), Size());
}

TEST_F(LabelTTFTest, WrappedLinesStayInsideTheBoxAndLongWordsBreak) {
    struct Case {
        const char* name;
        const char* text;
        float width;
    } cases[] = {
        {"words", "one two three four five six seven", 150},
        {"a word wider than the box", "Supercalifragilistic", 80},
        {"chinese breaks between characters", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0",
         70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Size size;
        // At scale 1 a pixel equals a point, so ink positions compare directly with the box width.
        Image image = TextRasterizer::rasterize(c.text, style(30, Size(c.width, 0)), 1, size);
        Ink ink = inkOf(image);
        ASSERT_TRUE(ink.any());
        EXPECT_LE(ink.right, c.width);
        // Measured without a box, the text takes one line. Requiring more than 1.5 times that
        // height tells two lines from one with room for rounding.
        Size single = TextRasterizer::measure(c.text, style(30));
        EXPECT_GT(size.height, single.height * 1.5f);  // it did wrap
    }
}

TEST_F(LabelTTFTest, AlignmentPlacesTheTextInItsBox) {
    struct Case {
        const char* name;
        TextHAlignment h;
        TextVAlignment v;
        // The tolerance below is a tenth of the box, since the middle of the ink depends on the
        // glyphs. For the left top case the ink must be centred within 0 to 80 pixels across and
        // 10 to 50 down.
        float expectedMidX, expectedMidY;  // as fractions of the box
    } cases[] = {
        {"left top", TextHAlignment::Left, TextVAlignment::Top, 0.1f, 0.15f},
        {"centre", TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {"right bottom", TextHAlignment::Right, TextVAlignment::Bottom, 0.9f, 0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Size size;
        Image image = TextRasterizer::rasterize("Hi", style(30, Size(400, 200), c.h, c.v), 1, size);
        // The ink is divided by 400 and 200 below, so the image must have exactly the size of the
        // box.
        ASSERT_EQ(image.width(), 400);
        ASSERT_EQ(image.height(), 200);
        Ink ink = inkOf(image);
        ASSERT_TRUE(ink.any());
        EXPECT_NEAR(ink.midX() / 400, c.expectedMidX, 0.1f);
        EXPECT_NEAR(ink.midY() / 200, c.expectedMidY, 0.1f);
    }
}

TEST_F(LabelTTFTest, CharactersTheRoundedFontLacksComeFromTheCjkFont) {
    Size size;
    // Drawn before the fallback list is emptied, so that both images come from the same text and
    // style and differ just in the faces available.
    Image withFallback = TextRasterizer::rasterize("\xE5\x8F\xAF\xE4\xBB\xA5", style(40), 1, size);
    const std::vector<FontCache::FaceFile> none;
    FontCache::getInstance().setFallbackFaces(none);
    Image without = TextRasterizer::rasterize("\xE5\x8F\xAF\xE4\xBB\xA5", style(40), 1, size);
    // Drops the emptied list before the first assertion can end the test, so later tests find the
    // usual fallback fonts.
    FontCache::destroyInstance();
    // Without the CJK face the rounded font draws its missing-glyph boxes instead.
    ASSERT_TRUE(inkOf(withFallback).any());
    ASSERT_TRUE(inkOf(without).any());
    // Both images contain ink, so it is the difference in pixels that shows the glyphs came from
    // another font.
    EXPECT_NE(withFallback.pixels(), without.pixels());
}

TEST_F(LabelTTFTest, DrawsItsTextAsOneTintedQuadAtTheDisplayResolution) {
    LabelTTF* label = LabelTTF::create("Level 7", kGameFont, 28);
    label->setColor(Color3B(255, 0, 0));
    cooktest::RecordingRenderer recorder;
    label->visit(recorder, AffineTransform::identity());
    ASSERT_EQ(recorder.draws.size(), 1u);
    ASSERT_NE(recorder.draws[0].texture, nullptr);
    // The texture's size in points equals the label's, so the quad shows the text unstretched.
    EXPECT_EQ(recorder.draws[0].texture->getContentSize(), label->getContentSize());
    EXPECT_EQ(recorder.draws[0].vertices[0].color, Color4B(255, 0, 0, 255));

    Director::getInstance()->setFrameSize(1440, 2560);  // two pixels a point
    // The recorder still holds the first draw, which is why the newest one is taken from the back.
    label->visit(recorder, AffineTransform::identity());
    Texture2D* sharp = recorder.draws.back().texture;
    // Twice the pixels for the same size in points: the text is rasterised again for the larger
    // frame, not enlarged from the first texture.
    EXPECT_EQ(sharp->getPixelsWide(), static_cast<int>(2 * label->getContentSize().width));
    EXPECT_EQ(sharp->getContentSize(), label->getContentSize());
}

}  // namespace
