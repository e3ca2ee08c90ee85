/*
 * Paints the cell layers, the overlays and the debris of their removal out of simple shapes. Each
 * method draws onto a canvas the caller supplies, without clearing it, and later fills cover
 * earlier ones, so the order of calls within a method is the stacking order. Positions and sizes
 * are pixels of a 100 by 100 canvas and do not scale with it. Whole and debris are paired by the
 * caller: the cages through a shared flag that picks the metal, crumbs and splash through a colour
 * passed in.
 */
#include "tools/artgen/board/CellDrawings.h"

#include <cmath>

#include "tools/artgen/board/Toon.h"

namespace artgen {

namespace {

const Color kFrosting[] = {Color::hex(0xffc9da), Color::hex(0xff8fb5), Color::hex(0xd9457c)};
// The four colours run from light through base and dark to outline. Steel is for the single cage,
// iron for the doubled one, and gold for the padlock and its fragments.
const Toon::Palette kSteel{Color::hex(0xf4f7fb), Color::hex(0xb9c3cf), Color::hex(0x6e7a88),
                           Color::hex(0x2e3540)};
const Toon::Palette kIron{Color::hex(0xc9ced6), Color::hex(0x7d8794), Color::hex(0x434b56),
                          Color::hex(0x1c2028)};
const Toon::Palette kGold = Toon::from(Color::hex(0xf2b534));

}  // namespace

void CellDrawings::frosting(Canvas& c, int layers) {
    // Keeps the palette index in range: 0 draws as one layer and 5 as three.
    layers = std::clamp(layers, 1, 3);
    Color base = kFrosting[layers - 1];
    Vec2 o = c.centre();
    Shape slab = Shape::roundedRect(o, {47, 47}, 12);
    c.fill(slab, Paint::linear({0, 0}, {100, 100}, {{0, base.shade(0.3f)}, {1, base.shade(-0.12f)}}));
    // One piped rim per layer, from the edge inwards: the count reads without the colour.
    for (int i = 0; i < layers; ++i) {
        // Each rim sits 6 pixels inside the last with a tighter corner: half-sizes 43, 37 and 31
        // with radii 10, 8 and 6.
        Shape rim = Shape::roundedRect(o, {43.0f - i * 6, 43.0f - i * 6}, 10.0f - i * 2);
        c.stroke(rim, 2.6f, Color::white(0.95f));
        // A thin dark line, shifted down and right, gives the piping relief. Atop confines it to
        // pixels that are already painted.
        c.stroke(rim.translated({0.8f, 1.2f}), 1.2f, base.shade(-0.45f), 0.5f, Blend::Atop);
    }
    // Sprinkles in the corners, where a piece does not cover them.
    const Color sprinkle[] = {Color::hex(0x5fd0ff), Color::hex(0xfff07a), Color::hex(0x8ee86a),
                              Color::white()};
    // Counts across all corners, so angles and colours keep changing from one corner to the next.
    int n = 0;
    for (Vec2 corner : {Vec2{10, 10}, Vec2{90, 10}, Vec2{10, 90}, Vec2{90, 90}})
        for (int k = 0; k < layers; ++k) {
            // `d` points from the corner to the centre. The sprinkles step along it at 4, 10 and
            // 16 pixels, 3 pixels to alternate sides, so they stay near the corner.
            Vec2 d = (o - corner).normalized();
            Vec2 at = corner + d * (4.0f + 6 * k) + Vec2{d.y, -d.x} * (k % 2 ? 3.0f : -3.0f);
            // Cycles through 0.6, 1.7 and 2.8 radians. The angle is fixed before `n++` in the fill
            // below moves the count on.
            float a = 0.6f + 1.1f * (n % 3);
            c.fill(Shape::segment(at - Vec2::polar(2.4f, a), at + Vec2::polar(2.4f, a), 1.1f),
                   sprinkle[n++ % 4]);
        }
    c.stroke(slab, 2, base.shade(-0.55f));
}

void CellDrawings::glaze(Canvas& c) {
    Vec2 o = c.centre();
    Shape slab = Shape::roundedRect(o, {47, 47}, 14);
    // Alpha runs from 0.75 to 0.9, so what lies under the glaze shows through, most clearly in the
    // middle. The radius of 66 is about the distance to the slab's corners (47 times the root of
    // 2).
    c.fill(slab, Paint::radial(o, 66, {{0, Color::hex(0xff7a8a, 0.75f)}, {1, Color::hex(0xc81e3c, 0.9f)}}));
    c.stroke(Shape::roundedRect(o, {41, 41}, 10), 2, Color::hex(0xffd0d8, 0.8f));
    // A little strawberry in each corner says which fruit breaks it.
    for (Vec2 corner : {Vec2{13, 13}, Vec2{87, 13}, Vec2{13, 87}, Vec2{87, 87}}) {
        Shape berry =
            (Shape::circle(corner + Vec2{-2.5f, -1}, 3.6f) | Shape::circle(corner + Vec2{2.5f, -1}, 3.6f))
                .smoothUnion(Shape::polygon({corner + Vec2{-6, 0}, corner + Vec2{6, 0}, corner + Vec2{0, 7}}),
                             2);
        // The grown copy goes down first and shows as a dark outline 1.2 pixels wide.
        c.fill(berry.inflated(1.2f), Color::hex(0x5a0a18));
        c.fill(berry, Color::hex(0xff3b4a));
        c.fill(Shape::star(corner + Vec2{0, -4.5f}, 5, 3.6f, 1.4f), Color::hex(0x3fae3a));
    }
    c.gloss({36, 30}, {24, 10}, 0.7f);
    c.stroke(slab, 2, Color::hex(0x6a0a1e));
}

void CellDrawings::cage(Canvas& c, bool doubled) {
    Vec2 o = c.centre();
    const Toon::Palette& metal = doubled ? kIron : kSteel;
    // Leaves a band from 39 to 46 pixels off the centre; the rivets sit at 42.5, the middle of it.
    Shape frame = Shape::roundedRect(o, {46, 46}, 10) - Shape::roundedRect(o, {39, 39}, 6);
    Shape grid;
    for (int i = -1; i <= 1; ++i) grid = grid | Shape::rect(o + Vec2{i * 19.0f, 0}, {2.6f, 40});
    if (doubled)
        for (int i = -1; i <= 1; ++i) grid = grid | Shape::rect(o + Vec2{0, i * 19.0f}, {40, 2.6f});
    // Frame and bars become one shape before painting, so the outline runs around the whole and
    // draws no lines across the joints.
    Shape cage = frame | grid;
    c.shadow(cage, Color::black(0.35f), 2.5f, {1.5f, 2.5f});
    Toon::part(c, cage, metal, 1.6f);
    // Rivets where bars meet the frame.
    for (int i = -1; i <= 1; ++i)
        for (Vec2 at : {o + Vec2{i * 19.0f, -42.5f}, o + Vec2{i * 19.0f, 42.5f}}) {
            c.fill(Shape::circle(at, 2.4f), metal.outline);
            c.fill(Shape::circle(at - Vec2{0.6f, 0.6f}, 1.3f), metal.light);
        }
    if (doubled) {
        // A padlock at the bottom: the second layer.
        Vec2 lock{50, 70};
        // The rectangle removes everything of the ring from y 62 down, leaving an arch. This wider
        // copy in the outline colour shows around the metal one, which is painted without an
        // outline of its own.
        c.fill(Shape::ring(lock + Vec2{0, -9}, 7, 2.2f) - Shape::rect(lock + Vec2{0, -3}, {10, 5}),
               kIron.outline);
        Toon::part(c, Shape::ring(lock + Vec2{0, -9}, 7, 1.6f) - Shape::rect(lock + Vec2{0, -3}, {10, 5}),
                   kIron, 0);
        // The body spans y 61 to 79 and is painted after the shackle, so it hides the cut ends at
        // 62.
        Shape body = Shape::roundedRect(lock, {11, 9}, 3);
        c.shadow(body, Color::black(0.35f), 2, {1, 2});
        Toon::part(c, body, kGold, 1.8f, true);
        c.fill(Shape::circle(lock + Vec2{0, -1.5f}, 2.4f) | Shape::rect(lock + Vec2{0, 2.5f}, {1.1f, 3}),
               kGold.outline);
    }
}

void CellDrawings::jam(Canvas& c) {
    // A translucent puddle with drips, over the lower part so the piece still shows.
    Shape puddle = Shape::roundedRect({50, 70}, {44, 23}, 16);
    // Each drip runs 14 pixels down into the puddle, whose top edge is at y 47; the smooth union
    // rounds the joint.
    for (Vec2 d : {Vec2{22, 42}, Vec2{48, 38}, Vec2{74, 44}}) {
        puddle = puddle.smoothUnion(Shape::segment(d, d + Vec2{0, 14}, 6), 8);
    }
    puddle = puddle | Shape::circle({18, 90}, 6) | Shape::circle({83, 88}, 5);
    Color jam = Color::hex(0x9b1f5c);
    c.shadow(puddle, Color::black(0.25f), 2.5f, {1, 2});
    // Thinner at the top, alpha 0.55, and denser at the bottom, 0.78, so the piece is clearest
    // behind the drips.
    c.fill(puddle, Paint::linear({0, 20}, {0, 96},
                                 {{0, jam.shade(0.25f).withAlpha(0.55f)}, {1, jam.withAlpha(0.78f)}}));
    c.stroke(puddle, 2.2f, jam.shade(-0.5f));
    c.gloss({30, 58}, {14, 4}, 0.8f);
    c.gloss({70, 72}, {8, 3}, 0.6f);
    for (Vec2 seed : {Vec2{40, 80}, Vec2{60, 84}, Vec2{78, 64}, Vec2{24, 66}})
        c.fill(Shape::ellipse(seed, {1.4f, 2}), Color::hex(0xffd0e0, 0.8f));
}

void CellDrawings::crumbs(Canvas& c, Color color) {
    Vec2 o = c.centre();
    Toon::Palette p = Toon::from(color);
    // Ten bits, 36 degrees apart, alternate between a radius of 40 with size 7 and 30 with size 5,
    // going from three to five sides in turn.
    for (int i = 0; i < 10; ++i) {
        float a = 2 * kPi * i / 10 + 0.3f;
        Vec2 at = o + Vec2::polar(i % 2 ? 30 : 40, a);
        Shape bit = Shape::regular(at, 3 + i % 3, i % 2 ? 5.0f : 7.0f, a);
        Toon::part(c, bit, p, 1.3f);
    }
}

void CellDrawings::bars(Canvas& c, bool doubled) {
    Vec2 o = c.centre();
    const Toon::Palette& metal = doubled ? kIron : kSteel;
    for (int i = 0; i < 6; ++i) {
        float a = 2 * kPi * i / 6 + 0.5f;
        Vec2 at = o + Vec2::polar(34, a);
        // The bar is turned 1.2 radians away from its outward direction, so the bars look tumbled
        // and not like spokes.
        Shape bar = Shape::segment(at - Vec2::polar(9, a + 1.2f), at + Vec2::polar(9, a + 1.2f), 2.6f);
        Toon::part(c, bar, metal, 1.4f);
    }
    if (doubled)
        for (int i = 0; i < 3; ++i) {
            Vec2 at = o + Vec2::polar(40, 2 * kPi * i / 3 + 1.3f);
            Toon::part(c, Shape::regular(at, 4, 5, 0.4f), kGold, 1.4f);
        }
}

void CellDrawings::splash(Canvas& c, Color color) {
    Vec2 o = c.centre();
    for (int i = 0; i < 9; ++i) {
        float a = 2 * kPi * i / 9;
        Vec2 at = o + Vec2::polar(i % 2 ? 30 : 38, a);
        // The thin end points to the centre and the thick end outwards, which reads as a drop in
        // flight.
        c.fill(Shape::taperedSegment(at - Vec2::polar(10, a), at, 1.5f, i % 2 ? 4.0f : 5.5f),
               color.withAlpha(0.9f));
    }
}

void CellDrawings::shine(Canvas& c) {
    // The slanted band is clipped to a square one pixel smaller per side than the frosting and the
    // glaze, so the light never spills past the layer.
    Shape band = Shape::polygon({{30, 0}, {52, 0}, {22, 100}, {0, 100}}) &
                 Shape::roundedRect(c.centre(), {46, 46}, 12);
    c.fill(band, Paint::linear({20, 0}, {45, 0},
                               {{0, Color::white(0)}, {0.5f, Color::white(0.75f)}, {1, Color::white(0)}}));
}

}  // namespace artgen
