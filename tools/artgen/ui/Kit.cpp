/*
 * Draws the panels, buttons, ribbons, lettering and icons of the UI from simple shapes joined, cut
 * and clipped against each other. A piece is painted from back to front, usually shadow, dark
 * edge, body, then highlights, so the order of the calls is part of the picture. Icons take a
 * centre and a size s and measure in r = s / 2, with y growing downwards. Colours pass through
 * toned(), apart from a few white or clear ones, and it reads one shared tone that ToneScope sets
 * and puts back; the same drawing code thus gives the normal, pressed and disabled looks.
 */
#include "tools/artgen/ui/Kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/canvas/Shape.h"
#include "tools/artgen/ui/TextArt.h"

namespace artgen::ui::kit {

using namespace palette;

namespace {

// Read at the moment a colour is used, so a Paint built under one tone keeps it even if it is
// filled under another.
Tone g_tone = Tone::Normal;
constexpr Color kShadow = Color::hex(0x3b1d0b, 0.35f);

// Shorthands: every colour goes through the tone.
Paint lin(Vec2 a, Vec2 b, Color c0, Color c1) {
    return Paint::linear(a, b, {{0, toned(c0)}, {1, toned(c1)}});
}
Paint vert(float y0, float y1, Color c0, Color c1) {
    return lin({0, y0}, {0, y1}, c0, c1);
}
void put(Canvas& c, const Shape& s, Color color) {
    c.fill(s, toned(color));
}
// Unlike the colour overload, this one fills the paint as it comes: lin() and vert() have toned
// their stops already, and toning twice would darken a pressed picture twice. A paint made
// directly must tone its own stops.
void put(Canvas& c, const Shape& s, const Paint& paint) {
    c.fill(s, paint);
}
// Call it before filling the shape, whose fill then hides the part of the shadow that lies
// beneath.
void drop(Canvas& c, const Shape& s, float blur = 3, float dy = 3) {
    c.shadow(s, toned(kShadow), blur, {0, dy});
}
// Takes the full size, though the shape wants half of it. The radius is held to half the shorter
// side, so a 10 by 40 bar asked for radius 14 gets 5 and becomes a pill.
Shape rr(Vec2 centre, Vec2 size, float radius) {
    return Shape::roundedRect(centre, size * 0.5f, std::min({radius, size.x / 2, size.y / 2}));
}
Shape circ(Vec2 centre, float r) {
    return Shape::circle(centre, r);
}
Shape ell(Vec2 centre, float rx, float ry) {
    return Shape::ellipse(centre, {rx, ry});
}
Shape poly(std::vector<Vec2> pts) {
    return Shape::polygon(std::move(pts));
}
Shape seg(Vec2 a, Vec2 b, float half) {
    return Shape::segment(a, b, half);
}
// An arc of a ring, from a0 to a1 degrees (0 = right, clockwise on screen), round ends.
Shape arc(Vec2 centre, float r, float half, float a0, float a1) {
    std::vector<Vec2> pts;
    const int steps = 32;
    // Both ends are included, so 32 steps give 33 points; an arc from -30 to 250 degrees advances
    // 8.75 degrees a step.
    for (int i = 0; i <= steps; ++i) {
        const float a = degrees(a0 + (a1 - a0) * static_cast<float>(i) / steps);
        pts.push_back(centre + Vec2::polar(r, a));
    }
    return Shape::polyline(pts, half);
}
// A smooth closed outline through the points (Catmull-Rom).
std::vector<Vec2> smooth(const std::vector<Vec2>& p, int steps = 10) {
    std::vector<Vec2> out;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The indices wrap to close the outline: with six points and i = 0 the neighbours are
        // points 5, 1 and 2. Adding n before taking 1 away keeps the unsigned index from going
        // below zero.
        const Vec2 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        // The end of a span is left out because the next span starts on it, so six points give 60
        // and none is doubled. At t = 0 the formula comes down to p1, which means the curve passes
        // through the points given.
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / steps, t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
        }
    }
    return out;
}

}  // namespace

// Remembers the tone it replaces rather than assuming Normal, so scopes can be nested as long as
// they end in reverse order, which block scope ensures.
ToneScope::ToneScope(Tone tone) : previous_(g_tone) {
    g_tone = tone;
}
ToneScope::~ToneScope() {
    g_tone = previous_;
}

Color toned(Color c) {
    switch (g_tone) {
        case Tone::Normal:
            return c;
        case Tone::Pressed:
            return c.shade(-0.2f);
        case Tone::Disabled: {
            // The weights add up to 1, so grey stays within 0 to 1 for colours in that range.
            const float grey = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
            // Squeezes the grey into 0.18 to 0.93, which lifts black and dulls white. The slight
            // extra blue below tops out near 0.95, still short of 1, and alpha is kept so that
            // translucent layers go on blending.
            const float v = grey * 0.75f + 0.18f;
            return {v, v, v * 1.02f, c.a};
        }
    }
    return c;
}

void dialogPanel(Canvas& c, Vec2 centre, Vec2 size) {
    const float r = 46;
    // Taking 12 off the size leaves 6 free on each side.
    const Shape frame = rr(centre, size - Vec2{12, 12}, r);
    drop(c, frame, 10, 8);
    put(c, frame, vert(centre.y - size.y / 2, centre.y + size.y / 2, woodLight, wood));
    // A shape minus its own copy moved down leaves a thin strip along the top edge, here 4 high;
    // moving the copy up leaves one along the bottom. This file makes its edge lights and shades
    // this way.
    put(c, frame - frame.translated({0, 4}), Color::white(0.35f));
    put(c, frame - frame.translated({0, -4}), woodDark.withAlpha(0.5f));
    // Wood grain: a few long faint streaks across the frame.
    for (int i = 0; i < 9; ++i) {
        // The nine streaks run from 10 below the top to 10 above the bottom: a panel 420 high
        // spaces them 50 apart. They are cut to the frame because its corners are round.
        const float y = centre.y - size.y / 2 + 10 + static_cast<float>(i) * (size.y - 20) / 8;
        put(c, seg({centre.x - size.x / 2 + 20, y}, {centre.x + size.x / 2 - 20, y + 3}, 1.2f) & frame,
            woodDark.withAlpha(0.12f));
    }
    // The paper lies 16 further in than the frame on each side and its radius is smaller by the
    // same 16, so the wooden border keeps its width round the corners. Change the two numbers
    // together.
    const Shape paper = rr(centre, size - Vec2{44, 44}, r - 16);
    put(c, paper.inflated(2.5f), woodDark.withAlpha(0.7f));
    put(c, paper, vert(centre.y - size.y / 2, centre.y + size.y / 2, Color::hex(0xfff9ec), creamDark));
    // A faint tablecloth check in the paper.
    const float cell = 30;
    const Shape checks(
        [centre, cell](Vec2 p) {
            // Floor is needed instead of a plain cast, which would round both sides of the centre
            // to cell 0 and make a double-width cell there. A point 10 to the right falls in cell
            // 1000 and one 10 to the left in 999, so the colours alternate.
            const int a = static_cast<int>(std::floor((p.x - centre.x) / cell)) + 1000;
            const int b = static_cast<int>(std::floor((p.y - centre.y) / cell)) + 1000;
            // Only the sign carries meaning, negative being inside; the value is no real distance,
            // so this shape does not suit inflating or soft edges.
            return ((a + b) % 2 == 0) ? -1.0f : 1.0f;
        },
        paper.bounds());
    put(c, checks & paper, Color(1, 0.84f, 0.6f, 0.2f));
    // The frame's inner edge casts a little shade on the paper.
    c.fill(paper - paper.translated({0, 10}), toned(woodDark.withAlpha(0.18f)));
}

void card(Canvas& c, Vec2 centre, Vec2 size, float radius, Color fill, Color edge) {
    const Shape body = rr(centre, size - Vec2{4, 4}, radius);
    // The body was made 2 smaller on each side, and growing it by 2 brings the edge colour back
    // out to the requested size.
    put(c, body.inflated(2), edge);
    put(c, body, vert(centre.y - size.y / 2, centre.y + size.y / 2, fill.shade(0.06f), fill.shade(-0.05f)));
    put(c, body - body.translated({0, 5}), woodDark.withAlpha(0.15f));
}

void buttonBody(Canvas& c, Vec2 centre, Vec2 size, float radius, Color base, Color dark) {
    // The lip is the dark base seen under the face: 8 for a button 100 high, and never less than 5
    // on small ones.
    const float lip = std::max(5.0f, size.y * 0.08f);
    const Shape outer = rr(centre, size - Vec2{8, 8}, radius);
    drop(c, outer, 4, 4);
    put(c, outer, dark);
    // The face is shorter by the lip and raised by half of it, so its top stays put and only the
    // bottom gives way. At a height of 100 the base shows 3 above and 11 below.
    const Shape face = rr(centre - Vec2{0, lip / 2}, size - Vec2{14, 14 + lip}, radius - 3);
    put(c, face, vert(centre.y - size.y / 2, centre.y + size.y / 2, base.shade(0.25f), base));
    // The gloss covers the band from 37% to 3% of the height above the centre, and its radius is
    // half its own height, which makes it a pill. Its white stops are not toned, so it is equally
    // bright in the three states.
    const Shape gloss = rr(centre - Vec2{0, size.y * 0.2f}, {size.x - 30, size.y * 0.34f}, size.y * 0.17f);
    put(c, gloss & face,
        Paint::linear({0, centre.y - size.y * 0.38f}, {0, centre.y - size.y * 0.02f},
                      {{0, Color::white(0.55f)}, {1, Color::white(0.05f)}}));
    put(c, face - face.translated({0, -3}), dark.withAlpha(0.45f));
}

void ribbon(Canvas& c, Vec2 centre, Vec2 size, Color base, Color dark) {
    // A ribbon of 400 by 100 gets tails of 55 and a body of 290. The width has to exceed 1.1 times
    // the height, or nothing is left for the body.
    const float h = size.y, w = size.x, tail = h * 0.55f, body = w - 2 * tail;
    auto tailShape = [&](float side) {
        // Side is -1 or 1 and mirrors the tail. The inner end starts 0.3 of a tail inside the
        // body, where the band covers it, and the third point below pulls the outer end in to form
        // the notch.
        const float x0 = centre.x + side * (body / 2 - tail * 0.3f), x1 = centre.x + side * (w / 2 - 4);
        return poly({{x0, centre.y - h * 0.22f},
                     {x1, centre.y - h * 0.22f},
                     {x1 - side * tail * 0.45f, centre.y + h * 0.12f},
                     {x1, centre.y + h * 0.46f},
                     {x0, centre.y + h * 0.46f}});
    };
    const Shape tails = tailShape(-1) | tailShape(1);
    const Shape band = rr(centre - Vec2{0, h * 0.08f}, {body, h * 0.8f}, 14);
    // Tails and band cast one shadow together; separate shadows would put a dark patch on the
    // tails where the band crosses them.
    drop(c, tails | band, 6, 5);
    put(c, tails, dark);
    put(c, band, vert(centre.y - h / 2, centre.y + h / 2, base.shade(0.2f), base));
    put(c, band - band.translated({0, 4}), Color::white(0.4f));
    put(c, band - band.translated({0, -5}), dark.withAlpha(0.6f));
    // Stitches 8 long repeat every 18. Both rows lie 0.08 of the height inside the band, whose
    // edges are at -0.48 and +0.32 of the height from the centre, not evenly about it.
    for (float x = centre.x - body / 2 + 18; x < centre.x + body / 2 - 14; x += 18) {
        put(c, seg({x, centre.y - h * 0.4f}, {x + 8, centre.y - h * 0.4f}, 1.6f), Color::white(0.55f));
        put(c, seg({x, centre.y + h * 0.24f}, {x + 8, centre.y + h * 0.24f}, 1.6f), Color::white(0.4f));
    }
}

void buttonText(Canvas& c, const std::string& text, float size, Vec2 centre, Color outline, float maxWidth) {
    TextArt::Style s;
    s.top = toned(white);
    s.bottom = toned(Color::hex(0xfff1d6));
    s.outline = toned(outline);
    // The outline grows with the letters, 4 at size 44, and stays at 2 below size 22 so that small
    // labels keep a visible edge.
    s.outlineWidth = std::max(2.0f, size / 11);
    s.shadow = toned(outline.withAlpha(0.5f));
    TextArt::draw(c, text, size, centre, s, maxWidth);
}

void paperText(Canvas& c, const std::string& text, float size, Vec2 centre, float maxWidth) {
    TextArt::Style s;
    s.top = toned(brownText);
    s.bottom = toned(brownText.shade(-0.2f));
    // Without outline or rim, the white shadow just below the dark letters is what lifts them from
    // the paper. It is not toned, so it stays white when the letters turn grey.
    s.outlineWidth = 0;
    s.shadow = Color::white(0.6f);
    s.shadowDrop = 2;
    s.rim = 0;
    TextArt::draw(c, text, size, centre, s, maxWidth);
}

void titleText(Canvas& c, const std::string& text, float size, Vec2 centre, float maxWidth) {
    TextArt::Style s;
    s.top = toned(Color::hex(0xfffbe8));
    s.bottom = toned(Color::hex(0xffd45c));
    s.outline = toned(Color::hex(0x7a2214));
    // Heavier than on buttons: 6 at size 54, with 3 as the least.
    s.outlineWidth = std::max(3.0f, size / 9);
    s.shadow = toned(Color::hex(0x3a1008, 0.5f));
    s.shadowDrop = 4;
    TextArt::draw(c, text, size, centre, s, maxWidth);
}

void rays(Canvas& c, Vec2 centre, float radius, int count, Color color) {
    Shape all = Shape::nothing();
    for (int i = 0; i < count; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        // A ray fills 45% of its share of the circle: with 12 rays the share is 30 degrees and the
        // ray 13.5.
        const float a1 = a0 + kPi / static_cast<float>(count) * 0.9f;
        // The rays are joined before the fill so that translucent colour is laid once where they
        // crowd together at the centre. With a count of zero the shape stays empty and the loop's
        // divisions are not reached.
        all = all | poly({centre, centre + Vec2::polar(radius, a0), centre + Vec2::polar(radius, a1)});
    }
    // The stops scale with the caller's own alpha, so a colour at 0.5 falls to 0.2 at 60% of the
    // radius and to nothing at the end, leaving no hard rim.
    c.fill(all, Paint::radial(centre, radius,
                              {{0, toned(color)},
                               {0.6f, toned(color.withAlpha(color.a * 0.4f))},
                               {1, toned(color.withAlpha(0))}}));
}

void coin(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape rim = circ(at, r);
    drop(c, rim, 2, 2);
    put(c, rim, goldDark);
    // The face sits slightly high, so the dark rim shows 0.06r above and 0.18r below, which gives
    // the coin its thickness.
    const Vec2 mid = at - Vec2{0, r * 0.06f};
    put(c, circ(mid, r * 0.88f), lin(at - Vec2{r, r}, at + Vec2{r, r}, Color::hex(0xfff09a), gold));
    // The line is held to at least 0.8 half-thick, a limit that takes over for coins under about
    // 46 in size, where it would otherwise fade away.
    put(c, Shape::ring(mid, r * 0.66f, std::max(0.8f, r * 0.035f)), goldDark.withAlpha(0.7f));
    put(c, Shape::star(mid, 5, r * 0.42f, r * 0.2f), goldDark.withAlpha(0.85f));
    put(c, ell(at - Vec2{r * 0.35f, r * 0.45f}, r * 0.22f, r * 0.12f), Color::white(0.7f));
}

void star(Canvas& c, Vec2 at, float s, bool lit) {
    const float r = s / 2;
    const Vec2 mid = at + Vec2{0, r * 0.06f};
    // Lit and unlit stars share this outline and shadow, so exchanging one for the other in a row
    // moves nothing.
    const Shape outer = Shape::star(mid, 5, r * 0.9f, r * 0.45f).inflated(r * 0.1f);
    drop(c, outer, 3, 3);
    if (lit) {
        put(c, outer, Color::hex(0xd07a00));
        const Shape inner = Shape::star(mid, 5, r * 0.76f, r * 0.38f).inflated(r * 0.08f);
        put(c, inner, vert(at.y - r, at.y + r, Color::hex(0xfff6a0), Color::hex(0xffb300)));
        // The pale star is shifted up and left, and cutting it to the inner star keeps it off the
        // dark border.
        put(c, Shape::star(mid - Vec2{r * 0.08f, r * 0.12f}, 5, r * 0.4f, r * 0.2f) & inner,
            Color::white(0.45f));
    } else {
        put(c, outer, Color::hex(0x8a6a52));
        const Shape inner = Shape::star(mid, 5, r * 0.74f, r * 0.37f).inflated(r * 0.08f);
        put(c, inner, vert(at.y - r, at.y + r, Color::hex(0xd9c2a6), Color::hex(0xb79a7c)));
    }
}

void heart(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    // The two lobes overlap by 0.05r in each direction about the middle, and the triangle starts a
    // little above their centres; this closes the gap between them and leaves only the notch on
    // top.
    const Shape m =
        circ(at + Vec2{-r * 0.45f, -r * 0.22f}, r * 0.5f) | circ(at + Vec2{r * 0.45f, -r * 0.22f}, r * 0.5f) |
        poly({at + Vec2{-r * 0.9f, -r * 0.02f}, at + Vec2{r * 0.9f, -r * 0.02f}, at + Vec2{0, r * 0.85f}});
    put(c, m, color);
    put(c, ell(at + Vec2{-r * 0.45f, -r * 0.35f}, r * 0.2f, r * 0.13f), Color::white(0.5f));
}

void tick(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape disc = circ(at, r);
    drop(c, disc, 2, 2);
    put(c, disc, greenDark);
    put(c, circ(at - Vec2{0, 1}, r * 0.86f), vert(at.y - r, at.y + r, green.shade(0.3f), green));
    const Shape mark = Shape::polyline(
        {at + Vec2{-r * 0.42f, r * 0.02f}, at + Vec2{-r * 0.1f, r * 0.34f}, at + Vec2{r * 0.45f, -r * 0.32f}},
        r * 0.13f);
    // The widened mark goes under the white one and shows as an outline 1.2 wide, a fixed width
    // that does not grow with the icon.
    put(c, mark.inflated(1.2f), greenDark.withAlpha(0.7f));
    put(c, mark, white);
}

void cross(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    // Both strokes are one shape, so a translucent colour does not darken where they cross. The
    // line ends lie on the corners of the box and the thickness goes beyond: at size 40 the arms
    // reach 4.4 outside it.
    put(c,
        seg(at - Vec2{r, r}, at + Vec2{r, r}, r * 0.22f) | seg(at + Vec2{-r, r}, at + Vec2{r, -r}, r * 0.22f),
        color);
}

void plus(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    put(c, rr(at, {s, r * 0.5f}, r * 0.2f) | rr(at, {r * 0.5f, s}, r * 0.2f), color);
}

void home(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    const Shape roof =
        poly({at + Vec2{0, -r}, at + Vec2{r, -r * 0.05f}, at + Vec2{-r, -r * 0.05f}}).inflated(r * 0.06f);
    const Shape body = rr(at + Vec2{0, r * 0.42f}, {r * 1.3f, r * 0.95f}, r * 0.1f);
    const Shape door = rr(at + Vec2{0, r * 0.62f}, {r * 0.4f, r * 0.6f}, r * 0.12f);
    // The door is cut out, not painted, so whatever is behind the icon shows through. It reaches
    // 0.92r down while the wall ends at 0.895r, which leaves the doorway open at the bottom.
    put(c, (roof | body) - door, color);
}

void restart(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    put(c, arc(at, r * 0.68f, r * 0.15f, -30, 250), color);
    // The head is placed at the arc's start, with the same radius and angle as the line above;
    // change them in both places or the head comes off the ring.
    const Vec2 tip = at + Vec2::polar(r * 0.68f, degrees(-30));
    put(c,
        poly({tip + Vec2{-r * 0.42f, -r * 0.02f}, tip + Vec2{r * 0.38f, -r * 0.22f},
              tip + Vec2{r * 0.12f, r * 0.5f}}),
        color);
}

void playArrow(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    // The point lies 0.85r to the right but the flat side only 0.55r to the left, because a
    // triangle's weight is near its flat side and an evenly placed one would look pushed left.
    put(c,
        poly({at + Vec2{-r * 0.55f, -r * 0.9f}, at + Vec2{r * 0.85f, 0}, at + Vec2{-r * 0.55f, r * 0.9f}})
            .inflated(r * 0.1f),
        color);
}

void pauseBars(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    // Bars 0.48r wide at 0.38r from the centre leave a gap of 0.28r, 5.6 at size 40.
    put(c,
        rr(at - Vec2{r * 0.38f, 0}, {r * 0.48f, s * 0.95f}, r * 0.16f) |
            rr(at + Vec2{r * 0.38f, 0}, {r * 0.48f, s * 0.95f}, r * 0.16f),
        color);
}

void backArrow(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    // The shaft begins 0.15r inside the head's flat side, so the two parts join without a seam.
    put(c,
        poly({at + Vec2{-r * 0.95f, 0}, at + Vec2{-r * 0.05f, -r * 0.8f}, at + Vec2{-r * 0.05f, r * 0.8f}})
                .inflated(r * 0.08f) |
            rr(at + Vec2{r * 0.35f, 0}, {r * 1.1f, r * 0.6f}, r * 0.15f),
        color);
}

void share(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    const Vec2 a = at + Vec2{r * 0.55f, -r * 0.6f}, b = at + Vec2{-r * 0.55f, 0},
               d = at + Vec2{r * 0.55f, r * 0.6f};
    put(c,
        seg(a, b, r * 0.12f) | seg(b, d, r * 0.12f) | circ(a, r * 0.3f) | circ(b, r * 0.3f) |
            circ(d, r * 0.3f),
        color);
}

void speaker(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    const Shape body = poly({at + Vec2{-r * 0.85f, -r * 0.3f}, at + Vec2{-r * 0.45f, -r * 0.3f},
                             at + Vec2{r * 0.05f, -r * 0.8f}, at + Vec2{r * 0.05f, r * 0.8f},
                             at + Vec2{-r * 0.45f, r * 0.3f}, at + Vec2{-r * 0.85f, r * 0.3f}})
                           .inflated(r * 0.05f);
    // The two waves share a centre and sweep 50 degrees to either side of straight right. The
    // outer one ends at 0.97r, just within the box.
    put(c,
        body | arc(at + Vec2{r * 0.1f, 0}, r * 0.45f, r * 0.07f, -50, 50) |
            arc(at + Vec2{r * 0.1f, 0}, r * 0.8f, r * 0.07f, -50, 50),
        color);
}

void musicNote(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    // The right edge of each stem meets the right edge of its note head, at -0.22r and 0.78r, and
    // the beam runs from the outer side of one stem to that of the other. Moving a head means
    // moving its stem and the beam too.
    put(c,
        ell(at + Vec2{-r * 0.52f, r * 0.58f}, r * 0.3f, r * 0.23f) |
            ell(at + Vec2{r * 0.48f, r * 0.42f}, r * 0.3f, r * 0.23f) |
            rr(at + Vec2{-r * 0.29f, -r * 0.05f}, {r * 0.14f, r * 1.2f}, r * 0.05f) |
            rr(at + Vec2{r * 0.71f, -r * 0.2f}, {r * 0.14f, r * 1.2f}, r * 0.05f) |
            poly({at + Vec2{-r * 0.36f, -r * 0.65f}, at + Vec2{r * 0.78f, -r * 0.82f},
                  at + Vec2{r * 0.78f, -r * 0.52f}, at + Vec2{-r * 0.36f, -r * 0.35f}}),
        color);
}

void video(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    const Shape body = rr(at - Vec2{r * 0.2f, 0}, {r * 1.25f, r * 0.95f}, r * 0.2f);
    const Shape lens = poly({at + Vec2{r * 0.45f, -r * 0.15f}, at + Vec2{r, -r * 0.45f},
                             at + Vec2{r, r * 0.45f}, at + Vec2{r * 0.45f, r * 0.15f}});
    const Shape play =
        poly({at + Vec2{-r * 0.38f, -r * 0.25f}, at + Vec2{r * 0.05f, 0}, at + Vec2{-r * 0.38f, r * 0.25f}});
    // The play sign is a hole in the body, so it takes the colour of the background.
    put(c, (body | lens) - play, color);
}

void offerBag(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    // Six corner points are enough, as smooth() rounds them into a sack; the curve can swing a
    // little outside the points.
    const Shape bag = poly(smooth({at + Vec2{-r * 0.3f, -r * 0.45f}, at + Vec2{r * 0.3f, -r * 0.45f},
                                   at + Vec2{r * 0.8f, r * 0.3f}, at + Vec2{r * 0.55f, r * 0.85f},
                                   at + Vec2{-r * 0.55f, r * 0.85f}, at + Vec2{-r * 0.8f, r * 0.3f}}));
    drop(c, bag, 3, 3);
    put(c, bag, vert(at.y - r, at.y + r, Color::hex(0xe7c08a), Color::hex(0xb07a3c)));
    // The red tie is drawn after the sack and straddles its top edge, hiding it.
    put(c, seg(at + Vec2{-r * 0.35f, -r * 0.5f}, at + Vec2{r * 0.35f, -r * 0.5f}, r * 0.08f), red);
    // The coin takes a full size, so 0.8r makes one with a radius of 0.4r, and it brings its own
    // shadow.
    coin(c, at + Vec2{0, r * 0.25f}, r * 0.8f);
}

void lock(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    // Angles run clockwise from the right, so 180 to 360 is the upper half. The legs are 0.18r
    // wide, twice the arc's half-thickness, and continue it down to behind the body, which is
    // painted later.
    const Shape shackle = arc(at - Vec2{0, r * 0.2f}, r * 0.42f, r * 0.09f, 180, 360) |
                          rr(at + Vec2{-r * 0.42f, -r * 0.05f}, {r * 0.18f, r * 0.35f}, r * 0.05f) |
                          rr(at + Vec2{r * 0.42f, -r * 0.05f}, {r * 0.18f, r * 0.35f}, r * 0.05f);
    const Shape body = rr(at + Vec2{0, r * 0.35f}, {r * 1.4f, r * 1.0f}, r * 0.2f);
    drop(c, shackle | body, 3, 3);
    put(c, shackle, vert(at.y - r, at.y, Color::hex(0xd9dde2), Color::hex(0x8a9098)));
    put(c, body, vert(at.y - r * 0.15f, at.y + r * 0.85f, Color::hex(0xffd866), Color::hex(0xd99a12)));
    put(c, body - body.translated({0, -3}), goldDark.withAlpha(0.7f));
    put(c,
        circ(at + Vec2{0, r * 0.28f}, r * 0.14f) |
            rr(at + Vec2{0, r * 0.48f}, {r * 0.1f, r * 0.3f}, r * 0.04f),
        Color::hex(0x6e4a08));
}

void clock(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    // The button on top comes first so that the red case covers its lower end.
    put(c, circ(at - Vec2{0, r * 0.92f}, r * 0.16f) | rr(at - Vec2{0, r * 0.8f}, {r * 0.2f, r * 0.3f}, 2),
        red);
    put(c, circ(at, r * 0.9f), redDark);
    put(c, circ(at, r * 0.74f), vert(at.y - r, at.y + r, white, Color::hex(0xf3e6d0)));
    for (int i = 0; i < 12; ++i)
        put(c,
            circ(at + Vec2::polar(r * 0.58f, 2 * kPi * static_cast<float>(i) / 12),
                 r * (i % 3 ? 0.035f : 0.06f)),
            brownText);
    put(c, seg(at, at - Vec2{0, r * 0.45f}, r * 0.06f) | seg(at, at + Vec2{r * 0.32f, r * 0.1f}, r * 0.06f),
        brownText);
}

void gift(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape box = rr(at + Vec2{0, r * 0.3f}, {r * 1.5f, r * 1.1f}, r * 0.12f);
    const Shape lid = rr(at - Vec2{0, r * 0.3f}, {r * 1.75f, r * 0.42f}, r * 0.1f);
    drop(c, box | lid, 3, 3);
    put(c, box, vert(at.y, at.y + r, red, redDark));
    put(c, lid, vert(at.y - r * 0.5f, at.y - r * 0.1f, red.shade(0.2f), red));
    // The band is made taller than the parcel and then cut to box and lid, so it ends exactly at
    // their edges.
    put(c, rr(at + Vec2{0, r * 0.1f}, {r * 0.32f, r * 1.6f}, 2) & (box | lid), gold);
    // The loops just touch at the centre line; the knot painted next covers that point.
    put(c,
        ell(at + Vec2{-r * 0.35f, -r * 0.62f}, r * 0.35f, r * 0.2f) |
            ell(at + Vec2{r * 0.35f, -r * 0.62f}, r * 0.35f, r * 0.2f),
        gold);
    put(c, circ(at - Vec2{0, r * 0.55f}, r * 0.14f), goldDark);
}

void chefHat(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape puff =
        circ(at + Vec2{-r * 0.45f, -r * 0.2f}, r * 0.42f) | circ(at + Vec2{r * 0.45f, -r * 0.2f}, r * 0.42f) |
        circ(at - Vec2{0, r * 0.45f}, r * 0.5f) | rr(at + Vec2{0, r * 0.3f}, {r * 1.1f, r * 0.9f}, r * 0.1f);
    drop(c, puff, 4, 3);
    // The outline is a fixed 2 wide at any size, so it looks heavier on a small hat.
    put(c, puff.inflated(2), Color::hex(0xc9b79c));
    put(c, puff, vert(at.y - r, at.y + r, white, Color::hex(0xeee4d6)));
    // The band ends at 0.75r, level with the bottom of the hat.
    put(c, rr(at + Vec2{0, r * 0.6f}, {r * 1.1f, r * 0.3f}, r * 0.06f), Color::hex(0xe0d2bd));
}

void calendar(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape page = rr(at + Vec2{0, r * 0.1f}, {r * 1.7f, r * 1.6f}, r * 0.2f);
    drop(c, page, 5, 4);
    put(c, page, white);
    put(c, rr(at - Vec2{0, r * 0.45f}, {r * 1.7f, r * 0.5f}, r * 0.2f) & page, red);
    // The rings reach from -0.9r to -0.54r and so straddle the top of the page at -0.7r.
    for (float dx : {-0.45f, 0.45f})
        put(c, rr(at + Vec2{r * dx, -r * 0.72f}, {r * 0.16f, r * 0.36f}, r * 0.08f), Color::hex(0x7a7f86));
    // Text does not go through put(), so its colours are toned by hand. Outline, shadow and rim
    // are switched off to leave a flat printed digit.
    TextArt::Style st;
    st.top = toned(red);
    st.bottom = toned(redDark);
    st.outlineWidth = 0;
    st.shadow = Color::transparent();
    st.rim = 0;
    TextArt::draw(c, "1", r * 1.0f, at + Vec2{0, r * 0.32f}, st);
}

void hammer(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape handle = seg(at + Vec2{-r * 0.62f, r * 0.72f}, at + Vec2{r * 0.2f, -r * 0.15f}, r * 0.13f);
    drop(c, handle, 3, 3);
    put(c, handle, lin(at - Vec2{r, 0}, at + Vec2{r, 0}, woodLight, wood));
    const Shape head = poly({at + Vec2{-r * 0.15f, -r * 0.55f}, at + Vec2{r * 0.35f, -r * 1.0f},
                             at + Vec2{r * 0.95f, -r * 0.4f}, at + Vec2{r * 0.45f, r * 0.05f}})
                           .inflated(r * 0.06f);
    // A second shadow, laid after the handle is painted, makes the head stand out in front of it.
    drop(c, head, 3, 3);
    put(c, head, lin(at - Vec2{0, r}, at + Vec2{r, 0}, Color::hex(0xe6eaee), Color::hex(0x7d858e)));
    // Moving the copy right as well as down leaves the light strip on the upper left edges.
    put(c, head - head.translated({2, 3}), Color::white(0.5f));
    put(c, seg(at + Vec2{r * 0.2f, -r * 0.62f}, at + Vec2{r * 0.55f, -r * 0.27f}, r * 0.04f),
        Color::hex(0x5b6168, 0.7f));
}

void shovel(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape handle = seg(at + Vec2{r * 0.75f, -r * 0.75f}, at + Vec2{-r * 0.05f, r * 0.05f}, r * 0.1f);
    const Shape grip = seg(at + Vec2{r * 0.62f, -r * 0.9f}, at + Vec2{r * 0.9f, -r * 0.62f}, r * 0.14f);
    drop(c, handle | grip, 3, 3);
    put(c, handle, woodLight);
    put(c, grip, red);
    const Shape blade = poly(smooth({at + Vec2{-r * 0.05f, -r * 0.05f}, at + Vec2{r * 0.12f, r * 0.25f},
                                     at + Vec2{-r * 0.25f, r * 0.95f}, at + Vec2{-r * 0.95f, r * 0.25f},
                                     at + Vec2{-r * 0.25f, -r * 0.12f}}));
    // The blade follows the handle so that it covers the handle's lower end, with its shadow
    // falling on the wood.
    drop(c, blade, 3, 3);
    put(c, blade, lin(at - Vec2{r, 0}, at + Vec2{0, r}, Color::hex(0xe8ecf0), Color::hex(0x8d959e)));
    put(c, blade - blade.translated({2, 2}), Color::white(0.55f));
}

void missile(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape flame = poly(smooth({at + Vec2{-r * 0.22f, r * 0.55f}, at + Vec2{0, r * 1.0f},
                                     at + Vec2{r * 0.22f, r * 0.55f}, at + Vec2{0, r * 0.45f}}));
    put(c, flame, vert(at.y + r * 0.5f, at.y + r, Color::hex(0xfff06a), Color::hex(0xff6a1a)));
    const Shape fins = poly({at + Vec2{-r * 0.55f, r * 0.65f}, at + Vec2{-r * 0.2f, r * 0.05f},
                             at + Vec2{r * 0.2f, r * 0.05f}, at + Vec2{r * 0.55f, r * 0.65f}});
    const Shape body =
        poly(smooth({at + Vec2{0, -r}, at + Vec2{r * 0.3f, -r * 0.45f}, at + Vec2{r * 0.28f, r * 0.5f},
                     at + Vec2{-r * 0.28f, r * 0.5f}, at + Vec2{-r * 0.3f, -r * 0.45f}}));
    // The flame is already painted and takes no part in the shadow; the body comes after the fins
    // to hide where they join.
    drop(c, body | fins, 3, 3);
    put(c, fins, redDark);
    put(c, body, lin(at - Vec2{r * 0.3f, 0}, at + Vec2{r * 0.3f, 0}, white, Color::hex(0xb8c0c8)));
    // The red block is wider than the body and is cut to it, so the nose follows the curve and
    // ends in a straight line at -0.5r.
    put(c, body & rr(at - Vec2{0, r * 0.8f}, {r, r * 0.6f}, 2), red);
    put(c, circ(at - Vec2{0, r * 0.05f}, r * 0.14f), blue);
}

void bottle(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape flask = circ(at + Vec2{0, r * 0.3f}, r * 0.62f) |
                        rr(at - Vec2{0, r * 0.45f}, {r * 0.45f, r * 0.75f}, r * 0.1f);
    drop(c, flask, 3, 3);
    put(c, flask.inflated(3), Color::hex(0x3d2a6b));
    put(c, flask, Color::hex(0xe9f3ff, 0.95f));
    // Cutting a rectangle to the flask gives the liquid a level surface at 0.125r and lets it
    // follow the glass below.
    put(c, flask & rr(at + Vec2{0, r * 0.55f}, {r * 1.4f, r * 0.85f}, 2),
        vert(at.y, at.y + r, Color::hex(0xd77bff), Color::hex(0x7a2fd0)));
    put(c, rr(at - Vec2{0, r * 0.82f}, {r * 0.55f, r * 0.22f}, r * 0.08f), wood);
    put(c, ell(at + Vec2{-r * 0.28f, r * 0.1f}, r * 0.12f, r * 0.22f), Color::white(0.7f));
    for (int i = 0; i < 3; ++i)
        put(c,
            Shape::star(at + Vec2{r * (0.6f - 0.3f * static_cast<float>(i)),
                                  -r * (0.6f + 0.2f * static_cast<float>(i % 2))},
                        4, r * 0.16f, r * 0.06f),
            Color::hex(0xfff6a0));
}

void burntPan(Canvas& c, Vec2 at, float s) {
    const float r = s / 2;
    const Shape handle = seg(at + Vec2{r * 0.45f, 0}, at + Vec2{r * 1.0f, -r * 0.05f}, r * 0.12f);
    const Shape body = ell(at - Vec2{r * 0.2f, 0}, r * 0.75f, r * 0.6f);
    drop(c, body | handle, 4, 4);
    put(c, handle, woodDark);
    put(c, body, Color::hex(0x3c3f44));
    put(c, ell(at - Vec2{r * 0.2f, r * 0.04f}, r * 0.6f, r * 0.46f), Color::hex(0x55595f));
    put(c,
        poly(smooth({at + Vec2{-r * 0.6f, 0}, at + Vec2{-r * 0.35f, -r * 0.35f},
                     at + Vec2{r * 0.1f, -r * 0.3f}, at + Vec2{r * 0.2f, r * 0.1f},
                     at + Vec2{-r * 0.2f, r * 0.3f}})),
        Color::hex(0x8b5a2b));
    put(c, circ(at - Vec2{r * 0.2f, r * 0.02f}, r * 0.16f), Color::hex(0x4a2a10));
    // Three wisps of smoke.
    for (int i = 0; i < 3; ++i) {
        const float x = at.x - r * 0.5f + static_cast<float>(i) * r * 0.3f;
        // The control points pull left and then right, which bends the wisp into an S. With its
        // thickness it rises to 1.2r above the centre, so at size 100 the picture needs 10 more
        // above the box.
        put(c,
            Shape::polyline(Shape::cubic({x, at.y - r * 0.45f}, {x - r * 0.2f, at.y - r * 0.7f},
                                         {x + r * 0.2f, at.y - r * 0.9f}, {x, at.y - r * 1.15f}, 12),
                            r * 0.05f),
            Color::hex(0x9aa0a6, 0.8f));
    }
}

void fruit(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    const Shape body = circ(at, r * 0.8f);
    drop(c, body, 3, 3);
    put(c, body.inflated(1.5f), color.shade(-0.4f));
    // The light centre is up and to the left. This paint is made without lin() or vert(), so its
    // stops are toned here.
    put(c, body,
        Paint::radial(at - Vec2{r * 0.25f, r * 0.3f}, r * 1.1f,
                      {{0, toned(color.shade(0.35f))}, {1, toned(color)}}));
    put(c, ell(at - Vec2{r * 0.3f, r * 0.35f}, r * 0.2f, r * 0.12f), Color::white(0.6f));
    put(c, ell(at + Vec2{r * 0.22f, -r * 0.85f}, r * 0.25f, r * 0.1f), green);
}

void footsteps(Canvas& c, Vec2 at, float s, Color color) {
    const float r = s / 2;
    for (int side : {-1, 1}) {
        // The same sign moves a foot sideways and along: the left one goes up and the right one
        // down, as in a stride.
        const Vec2 o = at + Vec2{static_cast<float>(side) * r * 0.3f, static_cast<float>(side) * r * 0.2f};
        put(c, ell(o + Vec2{0, r * 0.15f}, r * 0.2f, r * 0.32f), color);
        for (int t = 0; t < 3; ++t)
            put(c,
                circ(o + Vec2{(static_cast<float>(t) - 1) * r * 0.13f, -r * 0.3f - (t == 1 ? r * 0.05f : 0)},
                     r * 0.07f),
                color);
    }
}

}  // namespace artgen::ui::kit
