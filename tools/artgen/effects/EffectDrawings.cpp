/*
 * Paints effect pictures from shapes and gradients straight onto the canvas the caller passes in.
 * No method clears that canvas first, so calls can be layered, as when ring and rays share one
 * canvas, and within a method later fills cover earlier ones, which makes the order of calls part
 * of the picture. Methods keep no state between calls; they share only the helpers unit and
 * rainbowStops and the constant kRainbow. Coordinates start at the top left with y growing
 * downwards. Drawings that take their radius from the width alone expect a square canvas.
 */
#include "tools/artgen/effects/EffectDrawings.h"

#include <cmath>

#include "tools/artgen/board/Toon.h"

namespace artgen {

namespace {

// One hundredth of the shorter side, so a drawing can be laid out as if its canvas were 100 by
// 100. On a 64 by 64 canvas u is 0.64 and a radius of 34 * u comes to about 21.8 pixels.
float unit(const Canvas& c) {
    return std::min(c.width(), c.height()) / 100.0f;
}

// The palette length is repeated as a literal 6 in rainbowStops, rainbowRays and confetti. Adding
// or removing a colour means changing those too, or some colours go unused or the index runs past
// the end.
const Color kRainbow[] = {Color::hex(0xff4d4d), Color::hex(0xffa41f), Color::hex(0xffe53a),
                          Color::hex(0x5ad84a), Color::hex(0x3fa6ff), Color::hex(0xb45bf0)};

// Returns seven stops for six colours: at i = 6 the index wraps to 0, so position 1 has the same
// colour as position 0 and a full sweep closes without a visible seam.
std::vector<Paint::Stop> rainbowStops(float alpha) {
    std::vector<Paint::Stop> stops;
    for (int i = 0; i <= 6; ++i) stops.push_back({i / 6.0f, kRainbow[i % 6].withAlpha(alpha)});
    return stops;
}

}  // namespace

// The gradient reaches zero alpha exactly at the circle's radius, so the shape's own edge never
// shows.
void EffectDrawings::glow(Canvas& c, Color color) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    c.fill(Shape::circle(o, r), Paint::radial(o, r,
                                              {{0, Color::white()},
                                               {0.18f, color.shade(0.6f)},
                                               {0.5f, color.withAlpha(0.5f)},
                                               {1, color.withAlpha(0)}}));
}

// The width is a fraction of the radius. The band is centred 1.5 widths inside the rim and reaches
// 1.5 widths to either side, so it runs from r - 3w to r, just where the gradient is transparent.
// With the default 0.12 it covers 0.64r to r and is brightest near 0.81r. Keep the width below a
// third, or the first stop falls to zero or below.
void EffectDrawings::ring(Canvas& c, Color color, float width) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    float w = r * width;
    Shape band = Shape::ring(o, r - w * 1.5f, w * 1.5f);
    c.fill(band, Paint::radial(o, r,
                               {{1 - 3 * width, color.withAlpha(0)},
                                {1 - 1.6f * width, color.shade(0.6f)},
                                {1 - 1.2f * width, color.withAlpha(0.8f)},
                                {1, color.withAlpha(0)}}));
}

// Nothing is drawn when the count is zero or negative, since the loop does not run and the
// divisions by it are not reached.
void EffectDrawings::rays(Canvas& c, int count, Color color) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    for (int i = 0; i < count; ++i) {
        float a = 2 * kPi * i / count;
        // This is the half-angle of a ray, so a ray fills 55 percent of its share of the circle.
        // With 8 rays the step is 45 degrees, a ray is 24.75 degrees wide and the gap is 20.25.
        float spread = kPi / count * 0.55f;
        Shape ray = Shape::polygon({o, o + Vec2::polar(r, a - spread), o + Vec2::polar(r, a + spread)});
        c.fill(ray, Paint::radial(o, r, {{0, color.shade(0.5f).withAlpha(0.9f)}, {1, color.withAlpha(0)}}));
    }
}

// Built from the back forwards: a soft halo, a long thin star, a shorter and thicker one turned by
// 45 degrees, then a solid white disc that hides where the points meet.
void EffectDrawings::flare(Canvas& c, Color color) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    c.fill(Shape::circle(o, r), Paint::radial(o, r, {{0, color.withAlpha(0.7f)}, {1, color.withAlpha(0)}}));
    c.fill(Toon::sparkle(o, r * 0.98f, 0.08f),
           Paint::radial(o, r, {{0, Color::white()}, {1, color.withAlpha(0)}}));
    c.fill(Toon::sparkle(o, r * 0.6f, 0.12f, kPi / 4),
           Paint::radial(o, r * 0.6f, {{0, Color::white()}, {1, color.withAlpha(0)}}));
    c.fill(Shape::circle(o, r * 0.16f), Color::white());
}

void EffectDrawings::beam(Canvas& c, Color color) {
    float h = float(c.height()), w = float(c.width());
    // The second argument is half the size, so passing the centre for both covers the whole
    // canvas. The same trick is used in band.
    Shape all = Shape::rect(c.centre(), c.centre());
    c.fill(all, Paint::linear({0, 0}, {0, h},
                              {{0, color.withAlpha(0)},
                               {0.3f, color.withAlpha(0.55f)},
                               {0.44f, color.shade(0.7f)},
                               {0.5f, Color::white()},
                               {0.56f, color.shade(0.7f)},
                               {0.7f, color.withAlpha(0.55f)},
                               {1, color.withAlpha(0)}}));
    // The two ends fade, so a stretched beam does not stop with a hard edge.
    c.fill(
        all,
        Paint::linear(
            {0, 0}, {w, 0},
            {{0, Color::black()}, {0.12f, Color::black(0)}, {0.88f, Color::black(0)}, {1, Color::black()}}),
        1, Blend::Erase);
}

void EffectDrawings::arrow(Canvas& c) {
    float u = unit(c);
    Vec2 o = c.centre();
    Shape head =
        Shape::polygon({o + Vec2{20, 0} * u, o + Vec2{-10, -26} * u, o + Vec2{-10, 26} * u}).inflated(5 * u);
    // The tail spans -38 to -6 while the head begins at -10 before it is inflated, so the two
    // overlap and the union has no seam for the outline to follow.
    Shape tail = Shape::roundedRect(o + Vec2{-22, 0} * u, Vec2{16, 9} * u, 5 * u);
    Shape arrow = head | tail;
    c.glow(arrow, Color::hex(0xfff3a0, 0.9f), 14 * u, Blend::Over);
    // The outline is a larger copy painted underneath: the next fill covers all but a rim of 3.5
    // units. Swapping the two fills would hide the arrow's face.
    c.fill(arrow.inflated(3.5f * u), Color::hex(0x7a3a00));
    c.fill(arrow, Paint::linear(o - Vec2{0, 26} * u, o + Vec2{0, 26} * u,
                                {{0, Color::white()}, {1, Color::hex(0xffe27a)}}));
}

void EffectDrawings::band(Canvas& c, Color color) {
    float h = float(c.height());
    // A corner radius of half the height rounds the ends fully when the canvas is wider than it is
    // tall, as at 96 by 32, where the radius is 16.
    Shape all = Shape::roundedRect(c.centre(), c.centre(), h * 0.5f);
    c.fill(all, Paint::linear({0, 0}, {0, h},
                              {{0, color.withAlpha(0)},
                               {0.35f, color.withAlpha(0.6f)},
                               {0.5f, Color::white(0.95f)},
                               {0.65f, color.withAlpha(0.6f)},
                               {1, color.withAlpha(0)}}));
}

void EffectDrawings::star(Canvas& c, Color fill) {
    float u = unit(c);
    Vec2 o = c.centre() + Vec2{0, 4 * u};
    Shape s = Shape::star(o, 5, 44 * u, 20 * u).inflated(3 * u);
    c.glow(s, fill.shade(0.4f).withAlpha(0.7f), 8 * u, Blend::Over);
    Toon::part(c, s, Toon::from(fill), 3 * u, true);
}

void EffectDrawings::sparkle(Canvas& c, Color color) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    c.glow(Shape::circle(o, r * 0.12f), color.withAlpha(0.8f), r * 0.55f, Blend::Over);
    c.fill(Toon::sparkle(o, r * 0.95f, 0.14f), Color::white());
}

void EffectDrawings::rainbowRing(Canvas& c) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    // The band covers 0.74r to 0.98r, and the white stops below use the same limits with their
    // peak on the centre line at 0.86r. Change the radius and those stops together.
    Shape band = Shape::ring(o, r * 0.86f, r * 0.12f);
    c.fill(band, Paint::sweep(o, 0, rainbowStops(0.85f)));
    // Adding white brightens the middle of the band while the rainbow still shows at both edges.
    c.fill(band,
           Paint::radial(o, r,
                         {{0.74f, Color::white(0)}, {0.86f, Color::white(0.8f)}, {0.98f, Color::white(0)}}),
           1, Blend::Add);
}

void EffectDrawings::rainbowRays(Canvas& c) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    for (int i = 0; i < 12; ++i) {
        // Twelve rays go through the palette twice. The step is 30 degrees and a ray is 18 degrees
        // wide, which leaves gaps of 12.
        float a = 2 * kPi * i / 12, spread = kPi / 12 * 0.6f;
        Shape ray = Shape::polygon({o, o + Vec2::polar(r, a - spread), o + Vec2::polar(r, a + spread)});
        Color col = kRainbow[i % 6];
        c.fill(ray, Paint::radial(
                        o, r, {{0, Color::white()}, {0.3f, col.withAlpha(0.85f)}, {1, col.withAlpha(0)}}));
    }
}

void EffectDrawings::bomb(Canvas& c) {
    float u = unit(c);
    Vec2 o = c.centre() + Vec2{-4, 6} * u;
    Shape ball = Shape::circle(o, 34 * u);
    Toon::body(
        c, ball,
        Toon::Palette{Color::hex(0x6a6f80), Color::hex(0x2c2f3a), Color::hex(0x15161c), Color::hex(0x050507)},
        3 * u, true);
    // The cap turns about its own centre, so the rotation tilts it without moving it. That centre
    // lies about 32.8 units from the ball's centre, just inside the radius of 34, so the cap
    // straddles the rim and has to be painted after the ball.
    Shape cap = Shape::roundedRect(o + Vec2{20, -26} * u, Vec2{9, 7} * u, 2 * u)
                    .rotated(degrees(40), o + Vec2{20, -26} * u);
    Toon::part(c, cap, Toon::from(Color::hex(0x8a8f9c)), 2 * u);
    c.fill(Shape::polyline(
               Shape::quadratic(o + Vec2{25, -32} * u, o + Vec2{34, -44} * u, o + Vec2{42, -40} * u, 8),
               2.5f * u),
           Color::hex(0xc89a5a));
}

void EffectDrawings::fireball(Canvas& c) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    Shape blob = Shape::circle(o, r * 0.7f);
    // Nine lobes alternate between 0.34r and 0.26r around the core. The larger ones reach 0.62r +
    // 0.34r = 0.96r, inside the radius where the gradient turns transparent. As nine is odd, the
    // first and last lobes are both large and lie side by side.
    for (int i = 0; i < 9; ++i)
        blob = blob.smoothUnion(
            Shape::circle(o + Vec2::polar(r * 0.62f, 2 * kPi * i / 9), r * (i % 2 ? 0.26f : 0.34f)),
            r * 0.1f);
    c.fill(blob, Paint::radial(o, r,
                               {{0, Color::white()},
                                {0.25f, Color::hex(0xfff07a)},
                                {0.55f, Color::hex(0xffa21f)},
                                {0.85f, Color::hex(0xe8401c, 0.85f)},
                                {1, Color::hex(0xa01808, 0)}}));
}

void EffectDrawings::smoke(Canvas& c) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    for (int i = 0; i < 10; ++i) {
        // Neighbouring puffs are about 0.43r apart and their radii add up to 0.46r, so they just
        // overlap into a closed ring. The middle stays empty up to 0.44r.
        Vec2 at = o + Vec2::polar(r * 0.7f, 2 * kPi * i / 10);
        float pr = r * (i % 2 ? 0.2f : 0.26f);
        c.fill(Shape::circle(at, pr),
               Paint::radial(at, pr, {{0, Color::hex(0xf0ece6, 0.85f)}, {1, Color::hex(0xb0a89c, 0)}}));
    }
}

void EffectDrawings::stopwatch(Canvas& c) {
    float u = unit(c);
    Vec2 o = c.centre() + Vec2{0, 6} * u;
    Shape button = Shape::roundedRect(o + Vec2{0, -40} * u, Vec2{8, 6} * u, 2 * u);
    Shape face = Shape::circle(o, 34 * u);
    Toon::dropShadow(c, face);
    // The button goes down before the face, so the case covers its foot.
    Toon::part(c, button, Toon::from(Color::hex(0x3fa6ff)), 2 * u);
    Toon::part(c, face, Toon::from(Color::hex(0x3fa6ff)), 3 * u);
    c.fill(Shape::circle(o, 26 * u),
           Paint::radial(o - Vec2{6, 6} * u, 34 * u, {{0, Color::white()}, {1, Color::hex(0xd8ecff)}}));
    // The marks lie between 21 and 24 units, inside the dial's radius of 26 and clear of the plus,
    // whose arms end at 13.
    for (int i = 0; i < 12; ++i) {
        float a = 2 * kPi * i / 12;
        c.fill(Shape::segment(o + Vec2::polar(21 * u, a), o + Vec2::polar(24 * u, a), 1.3f * u),
               Color::hex(0x24507a));
    }
    // A plus where the hands would be: time added.
    c.fill(Shape::rect(o, Vec2{13, 4.2f} * u) | Shape::rect(o, Vec2{4.2f, 13} * u), Color::hex(0x2fbf4a));
    c.stroke(Shape::rect(o, Vec2{13, 4.2f} * u) | Shape::rect(o, Vec2{4.2f, 13} * u), 1.5f * u,
             Color::hex(0x136a24));
    c.gloss(o + Vec2{-10, -12} * u, Vec2{12, 7} * u, 0.7f);
}

void EffectDrawings::timeBubble(Canvas& c) {
    float u = unit(c);
    Vec2 o = c.centre();
    Shape bubble = Shape::circle(o, 46 * u);
    c.fill(bubble, Paint::radial(o, 46 * u,
                                 {{0, Color::hex(0xbfe6ff, 0.25f)},
                                  {0.8f, Color::hex(0x7cc8ff, 0.45f)},
                                  {1, Color::hex(0xffffff, 0.9f)}}));
    // Multiplying before dividing matters in integer arithmetic: 6 / 10 on its own would be 0. A
    // 100 pixel bubble gets a 60 pixel watch, and since stopwatch measures by its own canvas, it
    // shrinks as a whole.
    Canvas watch(c.width() * 6 / 10, c.height() * 6 / 10);
    stopwatch(watch);
    c.draw(watch, o);
    // The highlight comes after the watch, so the watch looks enclosed by the bubble.
    c.gloss(o + Vec2{-16, -20} * u, Vec2{14, 8} * u, 0.9f);
}

void EffectDrawings::orb(Canvas& c, Color core, Color halo) {
    Vec2 o = c.centre();
    float r = c.width() * 0.5f;
    c.fill(Shape::circle(o, r),
           Paint::radial(
               o, r,
               {{0, Color::white()}, {0.25f, core}, {0.55f, halo.withAlpha(0.55f)}, {1, halo.withAlpha(0)}}));
    c.fill(Toon::sparkle(o, r * 0.9f, 0.1f), Color::white(0.9f));
}

void EffectDrawings::hammer(Canvas& c) {
    // Positions here are measured from the top left corner rather than the centre, so x = 50 * u
    // is the middle only when the canvas is no wider than it is tall.
    float u = unit(c);
    // Head at the top, handle down to the bottom middle.
    Shape handle = Shape::roundedRect({50 * u, 58 * u}, Vec2{6, 38} * u, 5 * u);
    Toon::body(c, handle, Toon::from(Color::hex(0xc98446)), 2.5f * u);
    Shape grip = Shape::roundedRect({50 * u, 84 * u}, Vec2{7.5f, 11} * u, 5 * u);
    Toon::part(c, grip, Toon::from(Color::hex(0xd8334a)), 2.5f * u);
    Shape head = Shape::roundedRect({50 * u, 17 * u}, Vec2{38, 13} * u, 6 * u);
    Toon::body(
        c, head,
        Toon::Palette{Color::hex(0xf4f7fb), Color::hex(0xa9b4c2), Color::hex(0x5c6878), Color::hex(0x232a34)},
        3 * u, true);
    // Atop paints only where there are already pixels, so the yellow band cannot spill past the
    // head, and at 0.9 opacity a little of the metal shading shows through.
    c.fill(Shape::rect({50 * u, 17 * u}, Vec2{7, 13} * u), Color::hex(0xffd24a), 0.9f, Blend::Atop);
}

void EffectDrawings::shovel(Canvas& c) {
    // Lengths along the shovel follow the width, while thicknesses and outlines follow the height,
    // because the canvas is long and low.
    float w = float(c.width()), h = float(c.height());
    float u = h / 100.0f;
    Shape handle = Shape::roundedRect({w * 0.3f, h * 0.5f}, Vec2{w * 0.27f, 6 * u}, 5 * u);
    Toon::body(c, handle, Toon::from(Color::hex(0xc98446)), 2.5f * u);
    Shape grip = Shape::roundedRect({w * 0.07f, h * 0.5f}, Vec2{w * 0.05f, 11 * u}, 6 * u);
    Toon::part(c, grip, Toon::from(Color::hex(0x3fa6ff)), 2.5f * u);
    // The handle ends at 0.57w and this outline starts at 0.58w; the inflation closes the gap. At
    // 150 by 64 the handle ends at 85.5 and the blade begins at about 87 - 1.9 = 85.1.
    Shape blade = Shape::polygon({{w * 0.58f, h * 0.14f},
                                  {w * 0.86f, h * 0.1f},
                                  {w * 0.98f, h * 0.5f},
                                  {w * 0.86f, h * 0.9f},
                                  {w * 0.58f, h * 0.86f}})
                      .inflated(3 * u);
    Toon::body(
        c, blade,
        Toon::Palette{Color::hex(0xf4f7fb), Color::hex(0xb9c3cf), Color::hex(0x6e7a88), Color::hex(0x2e3540)},
        3 * u, true);
}

void EffectDrawings::missile(Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    // Nose at the bottom: it falls onto its column.
    Shape body = Shape::roundedRect({w * 0.5f, h * 0.45f}, {w * 0.22f, h * 0.3f}, w * 0.2f);
    // The intersection cuts the ellipse at 0.72h and keeps the part below it, down to the tip at
    // 0.9h.
    Shape nose = Shape::ellipse({w * 0.5f, h * 0.74f}, {w * 0.22f, h * 0.16f}) &
                 Shape::rect({w * 0.5f, h * 0.82f}, {w, h * 0.1f});
    Shape fins =
        Shape::polygon(
            {{w * 0.28f, h * 0.1f}, {w * 0.05f, h * 0.02f}, {w * 0.12f, h * 0.28f}, {w * 0.3f, h * 0.3f}}) |
        Shape::polygon(
            {{w * 0.72f, h * 0.1f}, {w * 0.95f, h * 0.02f}, {w * 0.88f, h * 0.28f}, {w * 0.7f, h * 0.3f}});
    Toon::body(c, fins, Toon::from(Color::hex(0xe8303a)), 2.5f);
    Toon::part(
        c, body,
        Toon::Palette{Color::hex(0xffffff), Color::hex(0xdfe6ee), Color::hex(0x9aa6b4), Color::hex(0x3a4450)},
        2.5f, true);
    Toon::part(c, nose | Shape::rect({w * 0.5f, h * 0.68f}, {w * 0.22f, h * 0.03f}),
               Toon::from(Color::hex(0xe8303a)), 2.5f);
    c.fill(Shape::circle({w * 0.5f, h * 0.4f}, w * 0.09f), Color::hex(0x3fa6ff));
    c.stroke(Shape::circle({w * 0.5f, h * 0.4f}, w * 0.09f), 2, Color::hex(0x1c3a5a));
}

void EffectDrawings::bottle(Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    Shape neck = Shape::roundedRect({w * 0.5f, h * 0.24f}, {w * 0.12f, h * 0.1f}, w * 0.04f);
    Shape belly = Shape::circle({w * 0.5f, h * 0.64f}, w * 0.4f);
    // The neck ends at 0.34h and the belly starts at 0.64h - 0.4w, so they meet only if the width
    // is at least three quarters of the height. At 120 by 160 both values are 54.4, and the smooth
    // union rounds the joint.
    Shape glass = neck.smoothUnion(belly, w * 0.08f);
    Toon::dropShadow(c, glass);
    c.fill(glass, Color::hex(0xe8f6ff, 0.55f));
    // The order of the two points selects which side of the level line is kept, here the lower
    // one. The chest lid gives its points the other way round to keep the upper side.
    Shape potion = belly.inflated(-w * 0.05f) & Shape::halfPlane({w, h * 0.5f}, {0, h * 0.5f});
    c.fill(potion, Paint::radial({w * 0.42f, h * 0.6f}, w * 0.45f,
                                 {{0, Color::hex(0xf0a0ff)}, {1, Color::hex(0x7a2ac8)}}));
    c.fill(Shape::star({w * 0.5f, h * 0.7f}, 5, w * 0.13f, w * 0.06f), Color::hex(0xfff07a));
    for (Vec2 b : {Vec2{0.36f, 0.62f}, Vec2{0.6f, 0.58f}, Vec2{0.66f, 0.76f}})
        c.fill(Shape::circle({w * b.x, h * b.y}, w * 0.025f), Color::white(0.8f));
    // Stroked after the potion so the outline stays on top of it. The line is 3 pixels at any
    // canvas size.
    c.stroke(glass, 3, Color::hex(0x3a4a6a));
    c.gloss({w * 0.36f, h * 0.5f}, {w * 0.08f, h * 0.12f}, 0.9f);
}

void EffectDrawings::cork(Canvas& c) {
    float w = float(c.width()), h = float(c.height());
    Shape cork = Shape::roundedRect({w * 0.5f, h * 0.5f}, {w * 0.4f, h * 0.42f}, w * 0.12f);
    Toon::part(c, cork, Toon::from(Color::hex(0xc98446)), 2.5f, true);
}

void EffectDrawings::dust(Canvas& c) {
    Vec2 o = c.centre();
    float r = c.height() * 0.5f;
    for (int i = 0; i < 7; ++i) {
        // Seven puffs run from 0.12 to 0.9 of the width and alternate above and below the middle.
        // Their radii cycle through 0.35, 0.43 and 0.51 of half the height, which keeps them
        // within a low, wide canvas.
        Vec2 at{c.width() * (0.12f + 0.13f * i), o.y + (i % 2 ? -r * 0.25f : r * 0.2f)};
        float pr = r * (0.35f + 0.08f * (i % 3));
        c.fill(Shape::circle(at, pr),
               Paint::radial(at, pr, {{0, Color::hex(0xfff4dc, 0.85f)}, {1, Color::hex(0xd8c4a0, 0)}}));
    }
}

void EffectDrawings::coin(Canvas& c) {
    float u = unit(c);
    Vec2 o = c.centre();
    Shape disc = Shape::circle(o, 44 * u);
    Toon::body(
        c, disc,
        Toon::Palette{Color::hex(0xfff3a0), Color::hex(0xf7c22e), Color::hex(0xc9860c), Color::hex(0x7a4a00)},
        3 * u, false);
    c.stroke(Shape::circle(o, 33 * u), 3 * u, Color::hex(0xc9860c));
    c.fill(Shape::star(o, 5, 20 * u, 9 * u).inflated(2 * u), Color::hex(0xfff6c0));
    c.stroke(Shape::star(o, 5, 20 * u, 9 * u).inflated(2 * u), 2 * u, Color::hex(0xc9860c));
    c.gloss(o + Vec2{-14, -18} * u, Vec2{14, 8} * u, 0.85f);
}

void EffectDrawings::tick(Canvas& c) {
    float u = unit(c);
    // Laid out from the top left corner like the hammer, so it is centred only on a square canvas.
    Shape tick = Shape::polyline({Vec2{18, 52} * u, Vec2{40, 74} * u, Vec2{82, 28} * u}, 8 * u);
    c.glow(tick, Color::hex(0xfff07a, 0.8f), 12 * u, Blend::Over);
    c.fill(tick.inflated(4 * u), Color::hex(0x136a24));
    c.fill(tick, Paint::linear(Vec2{0, 20} * u, Vec2{0, 80} * u,
                               {{0, Color::hex(0x9cf27a)}, {1, Color::hex(0x2fbf4a)}}));
}

void EffectDrawings::chest(Canvas& c, bool lid) {
    float w = float(c.width()), h = float(c.height());
    const Toon::Palette wood = Toon::from(Color::hex(0xd8334a));
    const Toon::Palette gold =
        Toon::Palette{Color::hex(0xfff3a0), Color::hex(0xf7c22e), Color::hex(0xc9860c), Color::hex(0x7a4a00)};
    // The lid is a separate picture from the box: it is cut flat at 0.75h, and its strap is
    // intersected with the lid so that it follows the curved top.
    if (lid) {
        Shape top = Shape::roundedRect({w * 0.5f, h * 0.55f}, {w * 0.44f, h * 0.38f}, w * 0.2f) &
                    Shape::halfPlane({0, h * 0.75f}, {w, h * 0.75f});
        Toon::body(c, top, wood, 3, true);
        Toon::part(c, Shape::rect({w * 0.5f, h * 0.5f}, {w * 0.08f, h * 0.3f}) & top, gold, 2);
        return;
    }
    Shape box = Shape::roundedRect({w * 0.5f, h * 0.55f}, {w * 0.44f, h * 0.4f}, w * 0.06f);
    Toon::body(c, box, wood, 3, false);
    // Both straps are clipped to the box, or their square ends would stick out at its rounded
    // corners.
    Toon::part(c, Shape::rect({w * 0.5f, h * 0.55f}, {w * 0.08f, h * 0.4f}) & box, gold, 2);
    Toon::part(c, Shape::rect({w * 0.5f, h * 0.2f}, {w * 0.44f, h * 0.05f}) & box, gold, 2);
    Shape lock = Shape::roundedRect({w * 0.5f, h * 0.36f}, {w * 0.1f, h * 0.09f}, w * 0.03f);
    Toon::part(c, lock, gold, 2, true);
    c.fill(Shape::circle({w * 0.5f, h * 0.35f}, w * 0.025f), gold.outline);
}

void EffectDrawings::confetti(Canvas& c) {
    float u = unit(c);
    Vec2 o = c.centre();
    for (int i = 0; i < 16; ++i) {
        // Each piece is turned about 137.5 degrees from the last, so the pieces do not line up in
        // spokes. The square root spaces them more closely towards the outside: the first lies at
        // about 19 units and the last at about 43.5, still inside the canvas.
        float a = i * 2.39996f, r = (14 + 30 * std::sqrt((i + 0.5f) / 16)) * u;
        Vec2 at = o + Vec2::polar(r, a);
        Shape bit = Shape::roundedRect(at, Vec2{4, 2} * u, u).rotated(a * 1.7f, at);
        c.fill(bit, kRainbow[i % 6]);
    }
}

}  // namespace artgen
