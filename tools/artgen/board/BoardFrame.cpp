/*
 * Paints the floor tile and border images of the board. Each rim shape is just a function from a
 * point to its distance from the playable edge; quarter() turns that distance into a shadow and a
 * rim, and profile() colours the rim from the same number. A new edge shape therefore needs only a
 * new distance function.
 */
#include "tools/artgen/board/BoardFrame.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace artgen {

namespace {

constexpr float kShadow = 7;

// Fills a quarter from its distance-to-the-playable-edge function.
Canvas quarter(const std::function<float(Vec2)>& edgeDistance) {
    Canvas c(BoardFrame::kQuarter, BoardFrame::kQuarter);
    Rect all = Rect::around(c.centre(), c.centre());
    // The shadow goes first and under the rim.
    Shape shade([&](Vec2 p) { return edgeDistance(p) - (BoardFrame::kRim + kShadow); }, all);
    // Opacity falls off quadratically: 0.38 where the rim ends, 0.095 halfway at 14.5 and 0 at 18,
    // so the shadow ends without a hard line.
    c.fill(shade, Paint([&](Vec2 p) {
               float t = std::clamp((edgeDistance(p) - BoardFrame::kRim) / kShadow, 0.0f, 1.0f);
               return Color::hex(0x2a1408, 0.38f * (1 - t) * (1 - t));
           }));
    Shape rim([&](Vec2 p) { return edgeDistance(p) - BoardFrame::kRim; }, all);
    c.fill(rim, Paint([&](Vec2 p) { return BoardFrame::profile(edgeDistance(p)); }));
    return c;
}

// Equals min(a, b) once they differ by k or more; where they meet it dips by k / 4, which rounds
// the inner corner: 10 and 10 give 7.5 with k = 10.
float smoothMin(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace

Color BoardFrame::profile(float s) {
    s = std::max(s, 0.0f);
    const Color line = Color::hex(0x4a2610);
    const Color light = Color::hex(0xf2c489);
    const Color mid = Color::hex(0xc98446);
    const Color deep = Color::hex(0x8e5226);
    if (s < 1.6f) return line;
    if (s < 3.2f) return line.mix(light, (s - 1.6f) / 1.6f);
    if (s < 5.5f) return light.mix(mid, (s - 3.2f) / 2.3f);
    // The divisor is the width of this band, 5.5 to 8.8. A wider kRim stretches this band alone,
    // and kRim must stay above 7.7.
    if (s < kRim - 2.2f) return mid.mix(deep, (s - 5.5f) / (kRim - 7.7f));
    return deep.mix(line, std::min((s - (kRim - 2.2f)) / 1.2f, 1.0f));
}

Canvas BoardFrame::floor(bool odd) {
    Canvas c(kCell, kCell);
    Color base = odd ? Color::hex(0xf7ead0) : Color::hex(0xefdab4);
    Vec2 o = c.centre();
    c.fill(Shape::rect(o, o), Paint::radial(o, 62, {{0, base.shade(0.25f)}, {1, base}}));
    // A faint inset square, the tiles of a kitchen counter.
    c.stroke(Shape::roundedRect(o, {36, 36}, 8), 1.5f, base.shade(-0.06f));
    return c;
}

Canvas BoardFrame::straight() {
    return quarter([](Vec2 p) { return p.y; });
}

Canvas BoardFrame::outerCorner() {
    return quarter([](Vec2 p) { return p.length(); });
}

Canvas BoardFrame::innerCorner() {
    return quarter([](Vec2 p) { return smoothMin(p.x, p.y, 10); });
}

Canvas BoardFrame::plain() {
    return Canvas(kQuarter, kQuarter);
}

Canvas BoardFrame::holder() {
    return Canvas(kCell, kCell);
}

}  // namespace artgen
