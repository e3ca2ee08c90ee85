/*
 * Builds shapes as closures that compute a signed distance, each paired with a bounding box.
 * Primitives measure from their own geometry; combinations and moves capture copies of their
 * operands and call distance on them, so a complex shape is a tree evaluated anew for each point.
 * Copying is cheap because the closures are shared and immutable. Each operation must derive its
 * box along with its distance, since the box limits where a fill looks.
 */
#include "tools/artgen/canvas/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace artgen {

namespace {

constexpr float kFar = 1e9f;

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = ba.dot(ba);
    // Clamping keeps the nearest point between the ends; coincident ends give h = 0, so the
    // distance is to a.
    float h = len2 > 0 ? std::clamp(pa.dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).length();
}

Rect boundsOf(const std::vector<Vec2>& points) {
    Rect r = Rect::nothing();
    for (Vec2 p : points) r = r.include(p);
    return r;
}

// The box of a rectangle after moving every corner through `map`.
template <typename Map>
Rect mappedBounds(const Rect& r, Map map) {
    // A box with an infinite side can't be mapped by its corners, since infinity minus infinity or
    // times zero gives NaN, so it widens to the whole plane.
    if (!std::isfinite(r.minX) || !std::isfinite(r.minY) || !std::isfinite(r.maxX) || !std::isfinite(r.maxY))
        return Rect::everything();
    if (r.empty()) return r;
    Rect out = Rect::nothing();
    // All four corners are needed because a turn can make any of them the extreme: a square of
    // half size 10 turned by 45 degrees needs a box of half size about 14.1.
    for (Vec2 c : {Vec2{r.minX, r.minY}, Vec2{r.maxX, r.minY}, Vec2{r.minX, r.maxY}, Vec2{r.maxX, r.maxY}})
        out = out.include(map(c));
    return out;
}

}  // namespace

Shape::Shape(Distance distance, Rect bounds)
    : distance_(std::make_shared<const Distance>(std::move(distance))), bounds_(bounds) {}

Shape Shape::nothing() {
    return Shape([](Vec2) { return kFar; }, Rect::nothing());
}

Shape Shape::circle(Vec2 centre, float radius) {
    return Shape([=](Vec2 p) { return (p - centre).length() - radius; },
                 Rect::around(centre, {radius, radius}));
}

Shape Shape::ellipse(Vec2 centre, Vec2 radii) {
    if (std::abs(radii.x - radii.y) < 1e-4f) return circle(centre, radii.x);
    return Shape(
        [=](Vec2 p) {
            Vec2 q = p - centre;
            // Estimates distance as the scaled radius times its excess over 1, divided by a
            // gradient term. With radii (10, 5) and a point 12 to the right, k0 = 1.2 and k1 =
            // 0.12, giving 1.2 * 0.2 / 0.12 = 2.
            float k0 = (q / radii).length();
            float k1 = (q / (radii * radii)).length();
            // At the exact centre k1 is zero, so the division is replaced by the depth to the
            // nearest edge.
            if (k1 <= 0) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1.0f) / k1;
        },
        Rect::around(centre, radii));
}

Shape Shape::rect(Vec2 centre, Vec2 halfSize) {
    return roundedRect(centre, halfSize, 0);
}

Shape Shape::roundedRect(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    // A radius beyond the shorter half side would make the corner arcs overlap, so it stops there.
    float r = std::clamp(cornerRadius, 0.0f, std::min(halfSize.x, halfSize.y));
    return Shape(
        [=](Vec2 p) {
            // Folds the point into one quadrant and measures from the inner box that the radius
            // rounds off. For half size (10, 6), r = 2 and a point 12 to the right, q = (4, -4)
            // and the result is 4 + 0 - 2 = 2.
            Vec2 q{std::abs(p.x - centre.x) - halfSize.x + r, std::abs(p.y - centre.y) - halfSize.y + r};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        Rect::around(centre, halfSize));
}

Shape Shape::polygon(std::vector<Vec2> points) {
    if (points.size() < 3) return nothing();
    Rect bounds = boundsOf(points);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return Shape(
        [pts](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            // One pass finds the nearest edge and counts crossings of a ray towards +x; j trails
            // i, starting at the last point so that the outline closes.
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                best = std::min(best, segmentDistance(p, v[j], v[i]));
                // Comparing with > on one side only counts a corner shared by two edges correctly,
                // and skips horizontal edges, so the division never meets a zero height.
                if ((v[i].y > p.y) != (v[j].y > p.y) &&
                    p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        bounds);
}

Shape Shape::polyline(std::vector<Vec2> points, float halfWidth) {
    if (points.empty()) return nothing();
    Rect bounds = boundsOf(points).grown(halfWidth);
    auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return Shape(
        [pts, halfWidth](Vec2 p) {
            const std::vector<Vec2>& v = *pts;
            // Starting from the first point makes a single-point line a round dot.
            float best = (p - v[0]).length();
            for (size_t i = 1; i < v.size(); ++i) best = std::min(best, segmentDistance(p, v[i - 1], v[i]));
            return best - halfWidth;
        },
        bounds);
}

Shape Shape::segment(Vec2 a, Vec2 b, float halfWidth) {
    return polyline({a, b}, halfWidth);
}

Shape Shape::taperedSegment(Vec2 a, Vec2 b, float halfA, float halfB) {
    Rect bounds = Rect::around(a, {halfA, halfA}).united(Rect::around(b, {halfB, halfB}));
    return Shape(
        [=](Vec2 p) {
            Vec2 pa = p - a, ba = b - a;
            float len2 = ba.dot(ba);
            float h = len2 > 0 ? std::clamp(pa.dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
            // The half width follows the nearest position on the axis: from 4 to 2, halfway along
            // it is 3.
            return (pa - ba * h).length() - (halfA + (halfB - halfA) * h);
        },
        bounds);
}

Shape Shape::ring(Vec2 centre, float radius, float halfWidth) {
    return circle(centre, radius).outline(halfWidth);
}

Shape Shape::star(Vec2 centre, int points, float outer, float inner, float rotation) {
    std::vector<Vec2> v;
    int n = std::max(points, 2) * 2;
    for (int i = 0; i < n; ++i) {
        // Even steps are tips and odd ones notches, so five points make ten corners 36 degrees
        // apart. Subtracting a quarter turn moves angle 0 from the right to straight up.
        float angle = rotation - kPi / 2 + kPi * 2 * i / n;
        v.push_back(centre + Vec2::polar(i % 2 == 0 ? outer : inner, angle));
    }
    return polygon(std::move(v));
}

Shape Shape::regular(Vec2 centre, int sides, float radius, float rotation) {
    std::vector<Vec2> v;
    int n = std::max(sides, 3);
    for (int i = 0; i < n; ++i)
        v.push_back(centre + Vec2::polar(radius, rotation - kPi / 2 + kPi * 2 * i / n));
    return polygon(std::move(v));
}

Shape Shape::halfPlane(Vec2 a, Vec2 b) {
    Vec2 d = (b - a).normalized();
    // Left of a→b on a y-down screen is where the cross product is negative.
    return Shape([=](Vec2 p) { return d.cross(p - a); }, Rect::everything());
}

Shape Shape::operator|(const Shape& o) const {
    Shape a = *this, b = o;
    return Shape([a, b](Vec2 p) { return std::min(a.distance(p), b.distance(p)); },
                 a.bounds_.united(b.bounds_));
}

Shape Shape::operator&(const Shape& o) const {
    Shape a = *this, b = o;
    // The larger distance is negative only when both are, so a point must be inside both shapes.
    return Shape([a, b](Vec2 p) { return std::max(a.distance(p), b.distance(p)); },
                 a.bounds_.intersected(b.bounds_));
}

Shape Shape::operator-(const Shape& o) const {
    Shape a = *this, b = o;
    // Negating b's distance swaps its inside and outside. Cutting can't extend a, so a's box still
    // holds.
    return Shape([a, b](Vec2 p) { return std::max(a.distance(p), -b.distance(p)); }, a.bounds_);
}

Shape Shape::smoothUnion(const Shape& o, float radius) const {
    Shape a = *this, b = o;
    float k = std::max(radius, 1e-3f);
    return Shape(
        [a, b, k](Vec2 p) {
            float da = a.distance(p), db = b.distance(p);
            // When the distances differ by k or more, h is 0 or 1 and the result is the plain
            // minimum. When they are equal, h = 0.5 and the result drops by k / 4: for k = 8, the
            // edge gains 2 pixels.
            float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
            return db + (da - db) * h - k * h * (1.0f - h);
        },
        a.bounds_.united(b.bounds_).grown(k));
}

Shape Shape::inflated(float r) const {
    Shape a = *this;
    // Shrinking keeps the old box, which is larger than needed but still encloses the shape.
    return Shape([a, r](Vec2 p) { return a.distance(p) - r; }, r > 0 ? bounds_.grown(r) : bounds_);
}

Shape Shape::outline(float halfWidth) const {
    Shape a = *this;
    return Shape([a, halfWidth](Vec2 p) { return std::abs(a.distance(p)) - halfWidth; },
                 bounds_.grown(halfWidth));
}

Shape Shape::translated(Vec2 offset) const {
    Shape a = *this;
    Rect b = bounds_;
    if (!b.empty()) b = {b.minX + offset.x, b.minY + offset.y, b.maxX + offset.x, b.maxY + offset.y};
    // Moves work backwards on the point: shifting the shape right means asking the original about
    // a point further left.
    return Shape([a, offset](Vec2 p) { return a.distance(p - offset); }, b);
}

Shape Shape::rotated(float radians, Vec2 pivot) const {
    Shape a = *this;
    Rect b = mappedBounds(bounds_, [&](Vec2 c) { return pivot + (c - pivot).rotated(radians); });
    return Shape([a, radians, pivot](Vec2 p) { return a.distance(pivot + (p - pivot).rotated(-radians)); },
                 b);
}

Shape Shape::scaled(float factor, Vec2 pivot) const {
    return scaled(Vec2{factor, factor}, pivot);
}

Shape Shape::scaled(Vec2 factors, Vec2 pivot) const {
    Shape a = *this;
    // Distances in the original are stretched by at least this much, so multiplying by it doesn't
    // overshoot. The absolute value keeps the inside negative when a factor mirrors.
    float least = std::min(std::abs(factors.x), std::abs(factors.y));
    Rect b = mappedBounds(bounds_, [&](Vec2 c) { return pivot + (c - pivot) * factors; });
    return Shape(
        [a, factors, pivot, least](Vec2 p) { return a.distance(pivot + (p - pivot) / factors) * least; }, b);
}

std::vector<Vec2> Shape::quadratic(Vec2 a, Vec2 control, Vec2 b, int steps) {
    std::vector<Vec2> out;
    int n = std::max(steps, 1);
    // Runs to n inclusive, giving n + 1 points with both curve ends among them.
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        out.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
    }
    return out;
}

std::vector<Vec2> Shape::cubic(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int steps) {
    std::vector<Vec2> out;
    int n = std::max(steps, 1);
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        out.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t));
    }
    return out;
}

}  // namespace artgen
