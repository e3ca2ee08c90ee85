/*
 * Tests the drawing code of the art generator by reading pixels back. Shapes are checked by their
 * covered area and by the sign of their distance function, paints by sampling them at points,
 * blending and canvas drawing by single pixels, and the encoders by decoding their bytes with the
 * engine's own image reader. Coordinates have y pointing down, and a pixel's centre lies at a half
 * step, so pixel 52 is centred on 52.5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Image.h"
#include "tools/artgen/canvas/Canvas.h"
#include "tools/artgen/canvas/ImageEncoder.h"

using artgen::Blend;
using artgen::Canvas;
using artgen::Color;
using artgen::Paint;
using artgen::Shape;
using artgen::Vec2;

namespace {

// With an opaque fill each pixel adds the share of it that is covered, so the sum is the shape's
// area in pixels.
float alphaSum(const Canvas& c) {
    float sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.premultiplied(x, y).a;
    return sum;
}

// A failed decode is noted and an image is still returned, because the fatal form of the check
// cannot be used in a function that returns a value.
engine::Image decode(const std::string& bytes) {
    engine::Image image;
    std::string error;
    EXPECT_TRUE(image.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error)) << error;
    return image;
}

}  // namespace

TEST(ArtCanvas, FilledAreaMatchesTheShapeAndEdgesAreSoft) {
    struct Case {
        const char* name;
        Shape shape;
        float area;
    };
    // Rectangles are given by centre and half size, and a ring by its middle radius and half
    // width: 20 and 3 cover 17 to 23. The two squares span 14 to 34 and 26 to 46, together 32 wide
    // and 20 high, so the overlap must count once.
    const Case cases[] = {
        {"circle", Shape::circle({32, 32}, 20.3f), artgen::kPi * 20.3f * 20.3f},
        {"ellipse", Shape::ellipse({32, 32}, {25, 12}), artgen::kPi * 25 * 12},
        {"rect", Shape::rect({30.2f, 33.7f}, {10.5f, 7.25f}), 21.0f * 14.5f},
        {"triangle", Shape::polygon({{10, 50}, {54, 50}, {32, 10}}), 0.5f * 44 * 40},
        {"ring", Shape::ring({32, 32}, 20, 3), artgen::kPi * (23.0f * 23 - 17.0f * 17)},
        {"square minus circle", Shape::rect({32, 32}, {20, 20}) - Shape::circle({32, 32}, 10),
         1600 - artgen::kPi * 100},
        {"two squares overlapping", Shape::rect({24, 32}, {10, 10}) | Shape::rect({36, 32}, {10, 10}),
         20.0f * 32},
        {"scaled circle", Shape::circle({32, 32}, 10).scaled(2, {32, 32}), artgen::kPi * 400},
    };
    for (const Case& c : cases) {
        Canvas canvas(64, 64);
        canvas.fill(c.shape, Color::white());
        EXPECT_NEAR(alphaSum(canvas), c.area, c.area * 0.015f) << c.name;
    }

    Canvas canvas(64, 64);
    // Radius 20.5 puts the right edge at x = 52.5, the centre of pixel column 52.
    canvas.fill(Shape::circle({32, 32}, 20.5f), Color::hex(0xff0000));
    EXPECT_FLOAT_EQ(canvas.pixel(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.pixel(2, 2).a, 0.0f);
    // The pixel centred on the edge is half covered.
    EXPECT_NEAR(canvas.pixel(52, 31).a + canvas.pixel(52, 32).a, 1.0f, 0.1f);
    float edge = canvas.pixel(52, 32).a;
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
}

TEST(ArtCanvas, ShapeDistancesHaveTheRightSign) {
    struct Case {
        const char* name;
        Shape shape;
        Vec2 point;
        bool inside;
    };
    const Shape square = Shape::rect({0, 0}, {10, 10});
    // Negative distance means inside. The rounded corner is centred on (5, 5) with radius 5, and
    // (9.5, 9.5) lies about 6.4 from there, so it is outside. Turned by 45 degrees, the square
    // reaches about 14.1 along the axes, which takes in (0, 13), but only 10 along the diagonals,
    // while (9, 9) lies 12.7 out.
    const Case cases[] = {
        {"rounded corner is cut", Shape::roundedRect({0, 0}, {10, 10}, 5), {9.5f, 9.5f}, false},
        {"rounded middle is kept", Shape::roundedRect({0, 0}, {10, 10}, 5), {9.5f, 0}, true},
        {"concave polygon notch",
         Shape::polygon({{0, 0}, {20, 0}, {20, 20}, {10, 5}, {0, 20}}),
         {10, 15},
         false},
        {"concave polygon arm", Shape::polygon({{0, 0}, {20, 0}, {20, 20}, {10, 5}, {0, 20}}), {2, 15}, true},
        {"intersection outside one", square & Shape::circle({10, 0}, 5), {0, 0}, false},
        {"intersection inside both", square & Shape::circle({10, 0}, 5), {8, 0}, true},
        {"rotated square corner", square.rotated(artgen::degrees(45), {0, 0}), {0, 13}, true},
        {"rotated square side", square.rotated(artgen::degrees(45), {0, 0}), {9, 9}, false},
        {"translated", square.translated({30, 0}), {30, 0}, true},
        {"stretched ellipse", Shape::circle({0, 0}, 10).scaled(Vec2{2, 1}, {0, 0}), {18, 0}, true},
        {"polyline near its bend", Shape::polyline({{0, 0}, {10, 0}, {10, 10}}, 1), {10.5f, 5}, true},
        {"half plane left of a rightward line is up", Shape::halfPlane({0, 0}, {1, 0}), {0, -1}, true},
        {"star tip", Shape::star({0, 0}, 5, 10, 4), {0, -9}, true},
        {"star notch", Shape::star({0, 0}, 5, 10, 4), {0, 9}, false},
        {"inflated", square.inflated(3), {12, 0}, true},
        {"outline band", square.outline(1), {0, 0}, false},
        {"smooth union fills the crease",
         Shape::circle({-6, 0}, 5).smoothUnion(Shape::circle({6, 0}, 5), 6),
         {0, 1},
         true},
        {"plain union leaves the crease",
         Shape::circle({-6, 0}, 5) | Shape::circle({6, 0}, 5),
         {0, 1},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shape.distance(c.point) < 0, c.inside) << c.name;
    // Near the edge the distance is a distance, so anti-aliasing is one pixel wide.
    EXPECT_NEAR(Shape::ellipse({0, 0}, {20, 10}).distance({21, 0}), 1.0f, 0.1f);
    EXPECT_NEAR(Shape::polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}).distance({10, -2}), 2.0f, 1e-4f);
}

TEST(ArtCanvas, GradientsMixWithoutGreyFringes) {
    auto linear = Paint::linear({0, 0}, {10, 0}, {{0, Color::hex(0xff0000)}, {1, Color::hex(0x0000ff)}});
    Color mid = linear.at({5, 0});
    EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(linear.at({-5, 0}).r, 1.0f);  // before the first stop
    EXPECT_FLOAT_EQ(linear.at({50, 0}).b, 1.0f);  // past the last stop

    // A fade from red to transparent black stays red as it thins.
    auto fade = Paint::radial({0, 0}, 10, {{0, Color::hex(0xff0000)}, {1, Color::black(0)}});
    // At 0.8 of the way the alpha is 0.2. Mixing premultiplied colours gives red 0.2, and dividing
    // by the alpha brings it back to 1; mixing plain colours would have given a dark red of 0.2.
    Color thin = fade.at({8, 0});
    EXPECT_NEAR(thin.r, 1.0f, 1e-4f);
    EXPECT_NEAR(thin.a, 0.2f, 1e-4f);

    auto sweep = Paint::sweep({0, 0}, 0, {{0, Color::black()}, {1, Color::white()}});
    EXPECT_NEAR(sweep.at({10, 0}).r, 0.25f, 1e-3f);  // a quarter turn clockwise from straight up
}

TEST(ArtCanvas, BlendModes) {
    Canvas canvas(8, 1);
    // The blue covers pixels 0 to 3 of the row and leaves 4 to 7 empty, so below pixel 1 stands
    // for the painted half and pixel 6 for the empty one.
    canvas.fill(Shape::rect({2, 0.5f}, {2, 0.5f}), Color::hex(0x0000ff));
    // Atop paints inside what is there and nowhere else.
    canvas.fill(Shape::rect({4, 0.5f}, {4, 0.5f}), Color::hex(0xff0000), 0.5f, Blend::Atop);
    EXPECT_FLOAT_EQ(canvas.pixel(1, 0).a, 1.0f);
    EXPECT_NEAR(canvas.pixel(1, 0).r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(canvas.pixel(6, 0).a, 0.0f);
    // Light adds up and saturates.
    canvas.fill(Shape::rect({4, 0.5f}, {4, 0.5f}), Color::white(0.7f), 1, Blend::Add);
    // Two layers of 0.7 would add up to 1.4 on the empty half, so pixel 6 shows the cap at 1.
    canvas.fill(Shape::rect({4, 0.5f}, {4, 0.5f}), Color::white(0.7f), 1, Blend::Add);
    EXPECT_FLOAT_EQ(canvas.pixel(6, 0).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.pixel(6, 0).g, 1.0f);
    // Erase cuts out.
    canvas.fill(Shape::rect({1, 0.5f}, {1, 0.5f}), Color::white(), 1, Blend::Erase);
    EXPECT_FLOAT_EQ(canvas.pixel(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(canvas.pixel(3, 0).a, 1.0f);
}

TEST(ArtCanvas, DrawingACanvasOntoAnother) {
    Canvas stamp(10, 10);
    stamp.fill(Shape::rect({5, 5}, {5, 5}), Color::hex(0x00ff00));
    Canvas canvas(40, 40);
    // The stamp is placed by its centre, so at twice its size it covers 10 to 30 both ways, an
    // area of 400.
    canvas.draw(stamp, {20, 20}, 2);
    EXPECT_FLOAT_EQ(canvas.pixel(20, 20).g, 1.0f);
    EXPECT_FLOAT_EQ(canvas.pixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.pixel(20, 35).a, 0.0f);  // past the doubled stamp
    EXPECT_NEAR(alphaSum(canvas), 400, 20);
    Canvas turned(40, 40);
    turned.draw(stamp, {20, 20}, 2, artgen::degrees(45));
    EXPECT_GT(turned.pixel(20, 31).a, 0.9f);        // a corner now points down
    EXPECT_FLOAT_EQ(turned.pixel(28, 28).a, 0.0f);  // and the square's own corner is gone
}

TEST(ArtCanvas, PngKeepsEveryPixelAndJpegItsColours) {
    Canvas canvas(33, 17);
    canvas.fill(Shape::circle({10, 8}, 7),
                Paint::linear({0, 0}, {33, 0}, {{0, Color::hex(0xff8000)}, {1, Color::hex(0x2040ff, 0.5f)}}));
    canvas.fill(Shape::rect({26, 8}, {6, 8}), Color::hex(0x20c040, 0.6f));
    engine::Image png = decode(artgen::ImageEncoder::png(canvas));
    ASSERT_EQ(png.width(), 33);
    ASSERT_EQ(png.height(), 17);
    EXPECT_EQ(png.pixels(), canvas.rgba8());
    // Encoding the same canvas twice must give the same bytes, as generated files are compared
    // byte for byte.
    EXPECT_EQ(artgen::ImageEncoder::png(canvas), artgen::ImageEncoder::png(canvas));

    Canvas flat(32, 32);
    flat.clear(Color::hex(0x3366cc));
    engine::Image jpeg = decode(artgen::ImageEncoder::jpeg(flat, 95));
    ASSERT_EQ(jpeg.width(), 32);
    const uint8_t* p = jpeg.pixel(16, 16);
    EXPECT_NEAR(p[0], 0x33, 4);
    EXPECT_NEAR(p[1], 0x66, 4);
    EXPECT_NEAR(p[2], 0xcc, 4);
}

// An erased pixel must not keep its old white under zero alpha, so all 64 bytes are read.
TEST(ArtCanvas, TransparentPixelsAreWrittenAsZeros) {
    Canvas canvas(4, 4);
    canvas.fill(Shape::rect({2, 2}, {2, 2}), Color::hex(0xffffff));
    canvas.fill(Shape::rect({2, 2}, {2, 2}), Color::white(), 1, Blend::Erase);
    for (uint8_t byte : canvas.rgba8()) EXPECT_EQ(byte, 0);
}
