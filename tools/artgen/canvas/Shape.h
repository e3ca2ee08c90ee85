#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tools/artgen/canvas/Rect.h"
#include "tools/artgen/canvas/Vec2.h"

namespace artgen {

// A filled region given by its signed distance: negative inside, positive outside, in pixels.
// Shapes are values; combining or moving one makes a new shape and leaves the old one as it was.
// The distance needs to be exact only near the edge (within a pixel or so): the canvas turns it
// into coverage there, and uses it further out only for shadows and glows.
class Shape {
public:
    using Distance = std::function<float(Vec2)>;

    Shape() : Shape(nothing()) {}
    Shape(Distance distance, Rect bounds);

    float distance(Vec2 p) const { return (*distance_)(p); }
    // A box outside which the distance is positive (the shape does not reach past it).
    const Rect& bounds() const { return bounds_; }

    // Primitives.
    static Shape nothing();
    static Shape circle(Vec2 centre, float radius);
    static Shape ellipse(Vec2 centre, Vec2 radii);
    static Shape rect(Vec2 centre, Vec2 halfSize);
    static Shape roundedRect(Vec2 centre, Vec2 halfSize, float cornerRadius);
    // A closed polygon, any winding, self-crossings filled even-odd.
    static Shape polygon(std::vector<Vec2> points);
    // A stroke of round caps and joins along an open line of points.
    static Shape polyline(std::vector<Vec2> points, float halfWidth);
    static Shape segment(Vec2 a, Vec2 b, float halfWidth);
    // A segment whose half width goes from `halfA` at a to `halfB` at b (a tapered stroke).
    static Shape taperedSegment(Vec2 a, Vec2 b, float halfA, float halfB);
    static Shape ring(Vec2 centre, float radius, float halfWidth);
    // A star of `points` tips, the first pointing at `rotation` radians from straight up.
    static Shape star(Vec2 centre, int points, float outer, float inner, float rotation = 0);
    // A regular polygon of `sides` corners, the first at `rotation` radians from straight up.
    static Shape regular(Vec2 centre, int sides, float radius, float rotation = 0);
    // The region on the left of the directed line a→b on screen (an infinite half plane).
    static Shape halfPlane(Vec2 a, Vec2 b);

    // Combinations.
    Shape operator|(const Shape& o) const;  // union
    Shape operator&(const Shape& o) const;  // intersection
    Shape operator-(const Shape& o) const;  // this without o
    // Union that fills the crease between the two shapes with a fillet of about `radius`.
    Shape smoothUnion(const Shape& o, float radius) const;

    // Grown (r > 0) or shrunk (r < 0) by r pixels, corners rounded.
    Shape inflated(float r) const;
    // The band of half width `halfWidth` around the edge.
    Shape outline(float halfWidth) const;
    Shape translated(Vec2 offset) const;
    // Turned clockwise by `radians` about `pivot`.
    Shape rotated(float radians, Vec2 pivot) const;
    Shape scaled(float factor, Vec2 pivot) const;
    // Scaled by different factors along x and y about `pivot`; the distance stays a good
    // estimate for moderate ratios (the smaller factor keeps it from overshooting).
    Shape scaled(Vec2 factors, Vec2 pivot) const;

    // Points along a quadratic and a cubic Bézier curve, for polylines and polygons.
    static std::vector<Vec2> quadratic(Vec2 a, Vec2 control, Vec2 b, int steps);
    static std::vector<Vec2> cubic(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int steps);

private:
    std::shared_ptr<const Distance> distance_;
    Rect bounds_;
};

}  // namespace artgen
