/*
 * Draws the pieces and the effects that go with them, and lists them in one table that ties each
 * kind to its key, armature name, colour, burst style and drawing function. The art export walks
 * that table, calls the drawing function, then uses the colour and style for the burst and glow.
 * Piece drawings use fixed coordinates for a canvas about 100 pixels wide, whereas burst, spark
 * and glow take their size from the canvas they are given. Y grows downwards, and each drawing
 * paints from back to front, so moving a call changes what covers what.
 */
#include "tools/artgen/board/PieceDrawings.h"

#include <cmath>

#include "tools/artgen/board/Toon.h"

namespace artgen {

namespace {

// Leaf and stem colours are shared by the fruits, so a change here recolours them together.
const Toon::Palette kLeaf = Toon::from(Color::hex(0x3fae3a));
const Toon::Palette kStem = Toon::from(Color::hex(0x8a5a2b));

// A leaf: two arcs meeting at points `from` and `to`, `width` across at the middle.
Shape leaf(Vec2 from, Vec2 to, float width) {
    Vec2 mid = (from + to) * 0.5f;
    // The normal is scaled to the full width because a quadratic curve reaches only half-way to
    // its control point. With width 6.5 each arc bulges 3.25, which makes 6.5 across. `from` and
    // `to` must differ, as the direction comes from their difference.
    Vec2 n = Vec2{-(to - from).y, (to - from).x}.normalized() * width;
    std::vector<Vec2> pts = Shape::quadratic(from, mid + n, to, 10);
    std::vector<Vec2> back = Shape::quadratic(to, mid - n, from, 10);
    // The return arc leaves out its first and last points: they are the two tips, already present
    // from the first arc.
    pts.insert(pts.end(), back.begin() + 1, back.end() - 1);
    return Shape::polygon(pts);
}

void leafWithVein(Canvas& c, Vec2 from, Vec2 to, float width) {
    Toon::part(c, leaf(from, to, width), kLeaf, 1.8f);
    // The vein runs from 10 to 80 percent of the length, so it stops short of both tips.
    c.fill(Shape::segment(from + (to - from) * 0.1f, from + (to - from) * 0.8f, 0.7f), kLeaf.dark, 0.8f);
}

}  // namespace

// Built on the first call and shared afterwards. The order sets the columns of the contact sheet,
// and the second field becomes the folder, file and movement name. The key "N" is also tested in
// PieceArt.cpp, where it selects the extra movement and a pale yellow glow in place of the ball's
// white.
const std::vector<PieceDrawings::Kind>& PieceDrawings::kinds() {
    static const std::vector<Kind> all{
        {"A", "Cook_A", Color::hex(0xe8303a), Burst::Juice, strawberry},
        {"B", "Cook_B", Color::hex(0xff9a1f), Burst::Juice, orange},
        {"C", "Cook_C", Color::hex(0xffd21f), Burst::Juice, starfruit},
        {"D", "Cook_D", Color::hex(0x72d04a), Burst::Juice, pear},
        {"E", "Cook_E", Color::hex(0x4fa8ff), Burst::Puff, macaron},
        {"F", "Cook_F", Color::hex(0xa65be8), Burst::Juice, grapes},
        {"N", "tx_caiqiu", Color::hex(0xffffff), Burst::Rainbow, colourBall},
        {"K", "Cook_K", Color::hex(0xc8894a), Burst::Shards, crate},
        {"W", "Cook_W", Color::hex(0xb98450), Burst::Shards, walnut},
        {"U", "Cook_U", Color::hex(0xa8e4ff), Burst::Shards, ice},
        {"M", "Cook_M", Color::hex(0xf3e1c0), Burst::Puff, dough},
        {"P", "Cook_P", Color::hex(0xe9a64a), Burst::Puff, pie},
    };
    return all;
}

void PieceDrawings::strawberry(Canvas& c) {
    // Two overlapping circles make the shoulders. The polygon below them is inflated to round off
    // its tip, and the smooth union fills the notches where the parts meet.
    Shape shoulders = Shape::circle({35, 42}, 21) | Shape::circle({65, 42}, 21);
    Shape point = Shape::polygon({{17, 48}, {83, 48}, {52, 88}, {48, 88}}).inflated(4);
    Shape berry = shoulders.smoothUnion(point, 10);
    Toon::body(c, berry, Toon::from(Color::hex(0xe8303a)));
    // Seeds in staggered rows, each a small pale drop.
    for (int row = 0; row < 5; ++row)
        for (int col = -3; col <= 3; ++col) {
            // Odd rows shift by 5.5, half the spacing of 11, so row 1, column 0 lands at (55.5,
            // 48).
            Vec2 p{50 + col * 11.0f + (row % 2) * 5.5f, 38 + row * 10.0f};
            // Distance is negative inside the berry, so this drops any seed centred less than 6
            // pixels within the edge. The grid can therefore be larger than the fruit.
            if (berry.distance(p) > -6) continue;
            Shape seed = Shape::ellipse(p, {1.6f, 2.6f});
            c.fill(seed, Color::hex(0xffe9a0));
            // The brown ellipse is smaller and sits lower right, leaving a pale edge on the upper
            // left of the seed.
            c.fill(Shape::ellipse(p + Vec2{0.5f, 1}, {1.2f, 1.6f}), Color::hex(0xc9861a), 0.7f);
        }
    c.gloss({37, 37}, {11, 7}, 0.85f);
    // Leafy crown and stem.
    Shape crown = Shape::star({50, 25}, 6, 17, 6, 0.26f).inflated(1.2f) & Shape::rect({50, 25}, {20, 9});
    Toon::part(c, crown, kLeaf, 1.8f);
    Toon::part(c, Shape::segment({50, 22}, {53, 10}, 2.6f), kStem, 1.5f);
}

void PieceDrawings::orange(Canvas& c) {
    Shape fruit = Shape::circle({50, 54}, 35);
    Toon::body(c, fruit, Toon::from(Color::hex(0xff9a1f)));
    // Peel pores.
    for (int i = 0; i < 26; ++i) {
        // Steps of the golden angle with a square-root radius spread the pores evenly, with no
        // visible rows. The radius runs from about 9.6 to 31.7, inside the fruit's 35.
        float a = i * 2.39996f, r = 6 + 26 * std::sqrt((i + 0.5f) / 26);
        Vec2 p = Vec2{50, 54} + Vec2::polar(r, a);
        c.fill(Shape::circle(p, 1.1f), Color::hex(0xc45a00), 0.35f);
    }
    c.gloss({38, 40}, {13, 9}, 0.8f);
    // The navel and a leaf on a short stem.
    c.fill(Shape::star({50, 21}, 5, 4, 1.6f), Color::hex(0x7a4a10), 0.9f);
    // The stem rises from the navel at (50, 21), and the leaf starts close to its upper end, so
    // the three must move together.
    Toon::part(c, Shape::segment({50, 21}, {51, 14}, 2.2f), kStem, 1.4f);
    leafWithVein(c, {51, 15}, {74, 9}, 6.5f);
}

void PieceDrawings::starfruit(Canvas& c) {
    Vec2 o{50, 53};
    // Inflating the star by 4 pixels rounds the tips, which would otherwise be sharp points.
    Shape star = Shape::star(o, 5, 39, 21).inflated(4);
    Toon::body(c, star, Toon::from(Color::hex(0xffd21f)), 2.5f, false);
    // Ridges from the heart to each tip.
    for (int i = 0; i < 5; ++i) {
        // The angle starts straight up and advances 72 degrees a time, to follow the five tips. At
        // 36 the ridge ends short of the star's outer radius of 39.
        Vec2 tip = o + Vec2::polar(36, -kPi / 2 + 2 * kPi * i / 5);
        c.fill(Shape::taperedSegment(o, tip, 2.2f, 0.6f), Color::hex(0xd08a00), 0.45f);
    }
    // Painted after the ridges, to cover the point where all five begin.
    c.fill(Shape::star(o, 5, 9, 5), Color::hex(0xfff4b0), 0.9f);
    c.gloss({40, 38}, {10, 7}, 0.85f);
}

void PieceDrawings::pear(Canvas& c) {
    // The wide blend of 16 turns two circles into a belly and a neck with a smooth waist.
    Shape fruit = Shape::circle({50, 64}, 27).smoothUnion(Shape::circle({50, 34}, 14), 16);
    Toon::body(c, fruit, Toon::from(Color::hex(0x72d04a)));
    for (int i = 0; i < 14; ++i) {
        // The same golden-angle spread as on the orange, centred on the belly. Radii go from about
        // 7.6 to 22.7, within its 27.
        float a = i * 2.39996f, r = 4 + 19 * std::sqrt((i + 0.5f) / 14);
        Vec2 p = Vec2{50, 64} + Vec2::polar(r, a);
        c.fill(Shape::circle(p, 0.9f), Color::hex(0x3e7a22), 0.5f);
    }
    c.gloss({41, 40}, {7, 11}, 0.8f);
    Toon::part(c, Shape::polyline(Shape::quadratic({50, 23}, {49, 15}, {55, 9}, 6), 2.4f), kStem, 1.4f);
    leafWithVein(c, {52, 17}, {30, 10}, 6);
}

void PieceDrawings::macaron(Canvas& c) {
    const Toon::Palette shell = Toon::from(Color::hex(0x4fa8ff));
    Shape top = Shape::roundedRect({50, 38}, {38, 15}, 15);
    Shape bottom = Shape::roundedRect({50, 66}, {38, 14}, 14);
    Shape cream = Shape::roundedRect({50, 52}, {35, 6}, 6);
    // The union exists for the shadow alone: one shadow for the whole, so that no part casts one
    // on another.
    Shape whole = top | bottom | cream;
    Toon::dropShadow(c, whole);
    Toon::part(c, bottom, shell, 2.5f);
    Toon::part(
        c, cream,
        Toon::Palette{Color::hex(0xffffff), Color::hex(0xfff6e8), Color::hex(0xe9d7bd), Color::hex(0x8a6f50)},
        2.0f);
    // The frilly foot of each shell.
    for (int i = 0; i < 10; ++i) {
        // The beads run from x 17 to 82.7, spaced 7.3 apart. The top shell is painted afterwards
        // down to y 53 and covers their upper part, leaving a frill below its edge.
        float x = 17 + i * 7.3f;
        Toon::part(c, Shape::circle({x, 52.5f}, 3.2f), shell, 1.2f);
    }
    Toon::part(c, top, shell, 2.5f);
    c.gloss({38, 32}, {16, 6}, 0.85f);
    c.gloss({40, 61}, {12, 4}, 0.5f);
}

void PieceDrawings::grapes(Canvas& c) {
    const Toon::Palette grape = Toon::from(Color::hex(0xa65be8));
    // Rows of three, two and one. Centres 22 apart with a radius of 13.5 make neighbours overlap,
    // and painting in this order lays the lower grapes over the upper ones.
    const Vec2 centres[] = {{28, 40}, {50, 40}, {72, 40}, {39, 59}, {61, 59}, {50, 78}};
    // Starts as an empty shape and gathers all the grapes, so the bunch gets a single shadow.
    Shape bunch;
    for (Vec2 p : centres) bunch = bunch | Shape::circle(p, 13.5f);
    Toon::dropShadow(c, bunch);
    for (Vec2 p : centres) {
        Shape g = Shape::circle(p, 13.5f);
        Toon::part(c, g, grape, 2.2f);
        c.gloss(p + Vec2{-4.5f, -5}, {4.5f, 3.2f}, 0.85f);
    }
    Toon::part(c, Shape::polyline(Shape::quadratic({50, 28}, {49, 19}, {45, 11}, 6), 2.4f), kStem, 1.4f);
    leafWithVein(c, {50, 22}, {73, 15}, 6.5f);
}

void PieceDrawings::colourBall(Canvas& c) {
    Vec2 o{50, 51};
    Shape ball = Shape::circle(o, 37);
    Toon::dropShadow(c, ball, 0.32f);
    // The first and last stops are the same red, so no seam shows where the sweep closes.
    c.fill(ball, Paint::sweep(o, 0,
                              {{0, Color::hex(0xff4d4d)},
                               {0.17f, Color::hex(0xffa41f)},
                               {0.33f, Color::hex(0xffe53a)},
                               {0.5f, Color::hex(0x5ad84a)},
                               {0.67f, Color::hex(0x3fa6ff)},
                               {0.83f, Color::hex(0xb45bf0)},
                               {1, Color::hex(0xff4d4d)}}));
    // A white heart and a dark rim make it a sphere.
    c.fill(ball,
           Paint::radial(o + Vec2{-6, -8}, 30,
                         {{0, Color::white(0.95f)}, {0.35f, Color::white(0.35f)}, {1, Color::white(0)}}));
    // Darkens only the outer 30 percent of the radius, from about 26 pixels out, and leaves the
    // bright middle alone.
    c.fill(ball, Paint::radial(o, 37, {{0.7f, Color::black(0)}, {1, Color::black(0.35f)}}), 1, Blend::Atop);
    c.stroke(ball, 2.5f, Color::hex(0x3a1f5c));
    c.gloss({38, 34}, {13, 8}, 0.9f);
    c.fill(Toon::sparkle({66, 66}, 8), Color::white(0.95f));
    c.fill(Toon::sparkle({31, 62}, 4.5f), Color::white(0.85f));
}

void PieceDrawings::crate(Canvas& c) {
    const Toon::Palette wood = Toon::from(Color::hex(0xc8894a));
    Shape box = Shape::roundedRect({50, 51}, {38, 38}, 6);
    Toon::body(c, box, wood, 2.5f, false);
    // Planks, a frame and the cross brace.
    for (int i = 1; i < 4; ++i) c.fill(Shape::rect({50, 13.0f + i * 19}, {35, 0.9f}), wood.dark, 0.6f);
    // Used twice: it cuts the opening of the frame and then clips the brace to that opening.
    Shape inner = Shape::roundedRect({50, 51}, {29, 29}, 3);
    // Shrinking the box by 1.5 keeps the frame off the crate's own outline.
    Shape frame = box.inflated(-1.5f) - inner;
    Toon::part(c, frame, Toon::from(Color::hex(0xa8692e)), 1.6f);
    // The rounded ends of the braces would reach x 19, past the opening's edge at 21, so the
    // intersection trims them flush with the frame.
    Shape brace = (Shape::segment({24, 25}, {76, 77}, 5) | Shape::segment({76, 25}, {24, 77}, 5)) & inner;
    Toon::part(c, brace, Toon::from(Color::hex(0xb87a3c)), 1.6f);
    // The nails sit in the corners of the frame, which spans x 13.5 to 21 on the left.
    for (Vec2 p : {Vec2{19, 20}, Vec2{81, 20}, Vec2{19, 82}, Vec2{81, 82}}) {
        c.fill(Shape::circle(p, 2.6f), Color::hex(0x5b5b66));
        c.fill(Shape::circle(p + Vec2{-0.8f, -0.8f}, 1), Color::hex(0xd8d8e0));
    }
}

void PieceDrawings::walnut(Canvas& c) {
    const Toon::Palette shell = Toon::from(Color::hex(0xb98450));
    Shape nut = Shape::ellipse({50, 52}, {33, 37});
    Toon::body(c, nut, shell, 2.5f, false);
    // Wrinkles either side of the seam.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 4; ++i) {
            float y = 28 + i * 13.0f;
            std::vector<Vec2> wave;
            for (int k = 0; k <= 8; ++k) {
                // `side` mirrors the wave about the seam: points run from 5 to 27.4 pixels away on
                // either side.
                float x = 50 + side * (5 + k * 2.8f);
                // Adding the row number to the phase gives each wrinkle a different wave.
                wave.push_back({x, y + 3.0f * std::sin(k * 1.3f + i)});
            }
            // The clip is needed near the top and bottom, where the shell narrows: at y 28 it is
            // only about 25 pixels wide each side, less than the wave's 27.4.
            c.fill(Shape::polyline(wave, 1.1f) & nut.inflated(-4), shell.dark, 0.7f);
        }
    // The control point at x 54 bows the seam by 2 pixels at mid-height, so it follows a round
    // surface.
    c.fill(Shape::polyline(Shape::quadratic({50, 16}, {54, 52}, {50, 88}, 12), 2.2f), shell.outline, 0.85f);
    c.gloss({38, 34}, {9, 12}, 0.55f);
}

void PieceDrawings::ice(Canvas& c) {
    Shape cube = Shape::roundedRect({50, 50}, {40, 40}, 10);
    c.shadow(cube, Color::black(0.18f), 3, {1, 3});
    // Alpha stays between 0.8 and 0.92, so the floor shows faintly through the cube.
    c.fill(cube, Paint::linear({10, 10}, {90, 90},
                               {{0, Color::hex(0xf2fcff, 0.92f)},
                                {0.5f, Color::hex(0xaee6ff, 0.8f)},
                                {1, Color::hex(0x6cc4f0, 0.88f)}}));
    // Facets: a bevel of lighter top-left edges and darker bottom-right ones.
    Shape face = Shape::roundedRect({50, 50}, {31, 31}, 6);
    // Cube minus face leaves a bevel 9 pixels wide, split along the diagonal. The next line
    // subtracts the same half-plane, so the light and dark halves meet without overlapping; change
    // both lines alike.
    c.fill((cube - face) & Shape::halfPlane({0, 100}, {100, 0}), Color::white(0.45f), 1, Blend::Atop);
    c.fill(cube - face - Shape::halfPlane({0, 100}, {100, 0}), Color::hex(0x2f8fc8, 0.35f), 1, Blend::Atop);
    c.stroke(face, 1.2f, Color::white(0.7f));
    // Cracks and streaks.
    c.fill(Shape::polyline({{30, 26}, {42, 40}, {38, 52}, {50, 63}}, 0.8f), Color::white(0.9f));
    c.fill(Shape::polyline({{42, 40}, {56, 38}}, 0.7f), Color::white(0.8f));
    c.fill(Shape::segment({60, 64}, {72, 52}, 2.2f), Color::white(0.55f));
    c.fill(Shape::segment({66, 72}, {75, 63}, 1.4f), Color::white(0.45f));
    // The outline comes after the bevel fills, which would otherwise tint its inner edge.
    c.stroke(cube, 2.5f, Color::hex(0x2a78b0));
    c.fill(Toon::sparkle({28, 26}, 7), Color::white(0.95f));
}

void PieceDrawings::dough(Canvas& c) {
    const Toon::Palette paste = Toon::from(Color::hex(0xf3e1c0));
    Shape blob = Shape::circle({50, 58}, 30)
                     .smoothUnion(Shape::circle({36, 42}, 17), 10)
                     .smoothUnion(Shape::circle({63, 40}, 15), 10);
    // Only the base colour comes from `paste`; light, dark and outline are given by hand.
    Toon::body(c, blob,
               Toon::Palette{Color::hex(0xfffaf0), paste.base, Color::hex(0xd7b98a), Color::hex(0x8a6a3c)},
               2.5f);
    // A thumb print and a dusting of flour.
    c.fill(Shape::ellipse({56, 58}, {9, 6}),
           Paint::radial({57, 60}, 9, {{0, Color::hex(0xd7b98a, 0.8f)}, {1, Color::hex(0xd7b98a, 0)}}));
    for (int i = 0; i < 18; ++i) {
        // Another golden-angle spread, here centred on (48, 52) with radii from 8 to about 27.7,
        // so the flour covers the dough loosely.
        float a = i * 2.39996f, r = 4 + 24 * std::sqrt((i + 0.5f) / 18);
        c.fill(Shape::circle(Vec2{48, 52} + Vec2::polar(r, a), 1.2f), Color::white(0.9f));
    }
}

void PieceDrawings::pie(Canvas& c) {
    Vec2 o{50, 53};
    // Sixteen points with nearly equal radii, 38 and 34.5, give a crimped rim in place of a star.
    Shape crust = Shape::star(o, 16, 38, 34.5f).inflated(1.5f);
    Toon::body(c, crust, Toon::from(Color::hex(0xe9a64a)), 2.5f, false);
    Shape filling = Shape::circle(o, 28);
    c.fill(filling, Paint::radial(o, 28, {{0, Color::hex(0xd8334a)}, {1, Color::hex(0x8c1830)}}));
    // Lattice strips over the filling.
    const Toon::Palette strip = Toon::from(Color::hex(0xf0b65c));
    for (int i = -2; i <= 2; ++i) {
        // Strips are 30 long each way from the middle, but at 22 pixels off centre the filling
        // reaches only about 19, so they are clipped to it. The extra pixel tucks their ends under
        // the rim stroked later.
        Toon::part(c, Shape::rect(o + Vec2{i * 11.0f, 0}, {3.6f, 30}) & filling.inflated(1), strip, 1.2f);
    }
    // These strips come second and so lie on top of the upright ones at each crossing.
    for (int i = -2; i <= 2; ++i) {
        Toon::part(c, Shape::rect(o + Vec2{0, i * 11.0f}, {30, 3.6f}) & filling.inflated(1), strip, 1.2f);
    }
    c.stroke(filling, 2, Color::hex(0x9a5a1a));
    c.gloss({36, 34}, {12, 6}, 0.6f);
}

void PieceDrawings::burst(Canvas& c, Burst style, Color color) {
    Vec2 o = c.centre();
    // The numbers below are written for a width of 100, and this factor fits them to the actual
    // canvas.
    float s = c.width() / 100.0f;
    Toon::Palette p = Toon::from(color);
    switch (style) {
        case Burst::Juice:
        case Burst::Rainbow: {
            // Six colours for ten drops: i % 6 starts again at red with the seventh drop.
            const Color rainbow[] = {Color::hex(0xff4d4d), Color::hex(0xffa41f), Color::hex(0xffe53a),
                                     Color::hex(0x5ad84a), Color::hex(0x3fa6ff), Color::hex(0xb45bf0)};
            c.fill(Shape::ring(o, 34 * s, 3 * s), (style == Burst::Rainbow ? Color::white() : p.light), 0.8f);
            for (int i = 0; i < 10; ++i) {
                float a = -kPi / 2 + 2 * kPi * i / 10;
                // Drops alternate between radii 42 and 36, starting straight up. The head adds
                // 5.5, so the farthest reaches 47.5 of the 50 available.
                float r = (i % 2 ? 36 : 42) * s;
                Vec2 tip = o + Vec2::polar(r, a), tail = o + Vec2::polar(r - 16 * s, a);
                Color col = style == Burst::Rainbow ? rainbow[i % 6] : (i % 2 ? p.light : p.base);
                // Thin at the tail and thick at the tip, so the drops seem to fly outwards.
                c.fill(Shape::taperedSegment(tail, tip, 1.2f * s, 5.5f * s), col);
            }
            break;
        }
        case Burst::Shards:
            for (int i = 0; i < 8; ++i) {
                float a = -kPi / 2 + 2 * kPi * i / 8 + 0.2f;
                Vec2 at = o + Vec2::polar((i % 2 ? 33 : 40) * s, a);
                // Three corners at unequal distances and angles make a splinter instead of a
                // regular triangle, its longest corner pointing away from the centre.
                Shape shard = Shape::polygon({at + Vec2::polar(12 * s, a), at + Vec2::polar(8 * s, a + 2.2f),
                                              at + Vec2::polar(9 * s, a - 2.0f)});
                Toon::part(c, shard, p, 1.2f * s);
            }
            break;
        // Puffs are plain gradients without an outline, unlike the shards, which makes them look
        // soft. The light centre is shifted up and left.
        case Burst::Puff:
            for (int i = 0; i < 9; ++i) {
                float a = -kPi / 2 + 2 * kPi * i / 9;
                Vec2 at = o + Vec2::polar(34 * s, a);
                Shape puff = Shape::circle(at, (i % 2 ? 7.5f : 9.5f) * s);
                c.fill(puff, Paint::radial(at - Vec2{2, 2} * s, 10 * s,
                                           {{0, Color::white(0.95f)}, {1, p.base.withAlpha(0.85f)}}));
            }
            break;
    }
}

// On a canvas 40 wide `r` is 20: a soft glow, then a sparkle of size 19, then a smaller one of 11
// turned by 45 degrees to fill the gaps between the rays.
void PieceDrawings::spark(Canvas& c) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    c.glow(Shape::circle(o, r * 0.15f), Color::hex(0xfff6c0, 0.8f), r * 0.5f, Blend::Over);
    c.fill(Toon::sparkle(o, r * 0.95f, 0.16f), Color::white());
    c.fill(Toon::sparkle(o, r * 0.55f, 0.2f, kPi / 4), Color::white(0.9f));
}

void PieceDrawings::glow(Canvas& c, Color color) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    // The gradient reaches alpha 0 exactly at half the canvas width, so the glow fades out before
    // the image border and shows no hard edge when scaled up.
    c.fill(Shape::circle(o, r), Paint::radial(o, r,
                                              {{0, color.shade(0.5f).withAlpha(0.9f)},
                                               {0.55f, color.withAlpha(0.55f)},
                                               {1, color.withAlpha(0)}}));
}

}  // namespace artgen
