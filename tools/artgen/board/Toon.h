#pragma once

#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// The house style of the board art: a soft drop shadow, a body lit from the top left, a darker
// rim on the bottom right, a dark outline and a glossy highlight.
class Toon {
public:
    struct Palette {
        Color light;    // lit side
        Color base;     // body
        Color dark;     // shaded side
        Color outline;  // edge line
    };
    // A palette from one colour: lighter and darker shades of it.
    static Palette from(Color base);

    // A whole body: shadow, fill, shade, outline and (when `glossy`) a highlight.
    static void body(Canvas& c, const Shape& shape, const Palette& p, float outline = 2.5f,
                     bool glossy = true);
    // The same without a shadow (for parts drawn over a body: leaves, stems, grapes in a bunch).
    static void part(Canvas& c, const Shape& shape, const Palette& p, float outline = 2.0f,
                     bool glossy = false);
    // The soft shadow a body casts on the floor.
    static void dropShadow(Canvas& c, const Shape& shape, float strength = 0.28f);
    // A four-pointed sparkle.
    static Shape sparkle(Vec2 centre, float radius, float waist = 0.18f, float rotation = 0);
};

}  // namespace artgen
