/*
 * Represents colours and gradients as functions from a point to a colour, held by shared pointer
 * so that copies of a paint share one immutable source. The gradients reduce a point to one number
 * t, by projection, scaled distance or angle, and interpolate turns t into a colour. Stops are
 * moved into the closure, so a paint doesn't depend on the caller's vector.
 */
#include "tools/artgen/canvas/Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen {

Paint::Paint(Color c) : Paint(Source([c](Vec2) { return c; })) {}

Paint::Paint(Source source) : source_(std::make_shared<const Source>(std::move(source))) {}

Color Paint::interpolate(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) return Color::transparent();
    if (t <= stops.front().offset) return stops.front().color;
    if (t >= stops.back().offset) return stops.back().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        const Stop& a = stops[i - 1];
        const Stop& b = stops[i];
        // The first stop at or past t closes the segment, which is why the stops must be in
        // increasing order.
        if (t > b.offset) continue;
        float span = b.offset - a.offset;
        float k = span > 0 ? (t - a.offset) / span : 1.0f;
        // Mixing premultiplied keeps a fade to transparent from turning grey.
        float alpha = a.color.a + (b.color.a - a.color.a) * k;
        if (alpha <= 0) return Color::transparent();
        // Dividing by alpha goes back to straight colour: halfway from opaque white to transparent
        // black, alpha is 0.5 and red is (1 + (0 - 1) * 0.5) / 0.5 = 1, still white.
        auto channel = [&](float ca, float cb) {
            return (ca * a.color.a + (cb * b.color.a - ca * a.color.a) * k) / alpha;
        };
        return {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                alpha};
    }
    return stops.back().color;
}

Paint Paint::linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    Vec2 d = to - from;
    float len2 = d.dot(d);
    return Paint(Source([from, d, len2, stops = std::move(stops)](Vec2 p) {
        float t = len2 > 0 ? (p - from).dot(d) / len2 : 0.0f;
        return interpolate(stops, t);
    }));
}

Paint Paint::radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    return radial(centre, Vec2{radius, radius}, std::move(stops));
}

Paint Paint::radial(Vec2 centre, Vec2 radii, std::vector<Stop> stops) {
    return Paint(Source([centre, radii, stops = std::move(stops)](Vec2 p) {
        return interpolate(stops, ((p - centre) / radii).length());
    }));
}

Paint Paint::sweep(Vec2 centre, float start, std::vector<Stop> stops) {
    return Paint(Source([centre, start, stops = std::move(stops)](Vec2 p) {
        Vec2 q = p - centre;
        float angle = std::atan2(q.x, -q.y) - start;  // 0 straight up, clockwise
        float t = angle / (2 * kPi);
        // Wraps into one turn: a point straight left with start 0 has t = -0.25, which becomes
        // 0.75.
        t -= std::floor(t);
        return interpolate(stops, t);
    }));
}

}  // namespace artgen
