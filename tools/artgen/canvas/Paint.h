#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tools/artgen/canvas/Color.h"
#include "tools/artgen/canvas/Vec2.h"

namespace artgen {

// What a fill puts down at each pixel: one colour or a gradient. Gradient stops are (offset 0..1,
// colour), in increasing offsets; before the first stop the first colour holds, after the last the
// last one.
class Paint {
public:
    struct Stop {
        float offset;
        Color color;
    };
    using Source = std::function<Color(Vec2)>;

    Paint(Color c);  // NOLINT: a colour is a paint
    explicit Paint(Source source);

    Color at(Vec2 p) const { return (*source_)(p); }

    static Paint solid(Color c) { return Paint(c); }
    // Along the line from `from` (offset 0) to `to` (offset 1).
    static Paint linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
    // Offset 0 at `centre`, 1 at `radius` from it.
    static Paint radial(Vec2 centre, float radius, std::vector<Stop> stops);
    // Elliptical rings of radii `radii` at offset 1.
    static Paint radial(Vec2 centre, Vec2 radii, std::vector<Stop> stops);
    // Around `centre`, offset 0 at `start` radians from straight up, growing clockwise to 1 a turn on.
    static Paint sweep(Vec2 centre, float start, std::vector<Stop> stops);

    // The colour of a gradient at `t`, colours mixed with premultiplied alpha.
    static Color interpolate(const std::vector<Stop>& stops, float t);

private:
    std::shared_ptr<const Source> source_;
};

}  // namespace artgen
