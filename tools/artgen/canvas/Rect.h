/*
 * Box arithmetic in which an empty box is one whose minimum exceeds its maximum, and a default box
 * is infinite. The union and point-adding methods test for emptiness first, so a loop can start
 * from nothing() and grow.
 */
#pragma once

#include <algorithm>
#include <limits>

#include "tools/artgen/canvas/Vec2.h"

namespace artgen {

// An axis-aligned box; the shapes keep one so that a fill visits only the pixels it can touch.
struct Rect {
    float minX = -std::numeric_limits<float>::infinity();
    float minY = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float maxY = std::numeric_limits<float>::infinity();

    static Rect everything() { return {}; }
    static Rect nothing() { return {1, 1, 0, 0}; }
    static Rect around(Vec2 c, Vec2 half) { return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}; }

    bool empty() const { return minX > maxX || minY > maxY; }
    Rect grown(float d) const { return {minX - d, minY - d, maxX + d, maxY + d}; }
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX),
                std::max(maxY, o.maxY)};
    }
    Rect intersected(const Rect& o) const {
        // Boxes that don't overlap give a minimum above the maximum, which empty() reports: 0..2
        // with 5..8 gives 5..2.
        return {std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX),
                std::min(maxY, o.maxY)};
    }
    Rect include(Vec2 p) const {
        // Without this, the placeholder corners would leak in: adding (5, 5) to nothing() would
        // give 1..5 instead of a single point.
        if (empty()) return {p.x, p.y, p.x, p.y};
        return {std::min(minX, p.x), std::min(minY, p.y), std::max(maxX, p.x), std::max(maxY, p.y)};
    }
};

}  // namespace artgen
