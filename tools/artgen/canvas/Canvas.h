#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/canvas/Color.h"
#include "tools/artgen/canvas/Paint.h"
#include "tools/artgen/canvas/Shape.h"

namespace artgen {

// How a fill meets what is already on the canvas.
enum class Blend {
    Over,   // the usual painter's order
    Add,    // light: colours add up (glows, sparkles)
    Atop,   // paints only where the canvas already has alpha, keeping that alpha (shading inside)
    Erase,  // cuts the shape's coverage out of the canvas
};

// A picture of w × h pixels held as premultiplied floating-point RGBA, drawn into with anti-aliased
// shapes. Pixel (x, y) covers [x, x+1) × [y, y+1), y down; shapes are sampled at pixel centres.
// Everything is plain float arithmetic in a fixed order, so the same calls give the same bytes.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {float(width_), float(height_)}; }
    Vec2 centre() const { return size() * 0.5f; }

    void clear(Color c = Color::transparent());
    void fill(const Shape& shape, const Paint& paint, float opacity = 1, Blend blend = Blend::Over);
    // A stroke of `width` pixels centred on the shape's edge.
    void stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1,
                Blend blend = Blend::Over);
    // A blurred copy of the shape under what follows: coverage falls from 1 to 0 over `blur` pixels
    // on each side of the edge.
    void shadow(const Shape& shape, Color color, float blur, Vec2 offset = {});
    // Light around a shape: full inside, falling off smoothly to nothing `radius` pixels out.
    void glow(const Shape& shape, Color color, float radius, Blend blend = Blend::Add);
    // A glossy highlight: an ellipse filled with a soft white fade, drawn only over what is there.
    void gloss(Vec2 centre, Vec2 radii, float strength = 0.8f);

    // Another canvas drawn with its centre at `centre`, scaled and turned clockwise by `rotation`
    // radians, sampled bilinearly.
    void draw(const Canvas& source, Vec2 centre, float scale = 1, float rotation = 0, float opacity = 1,
              Blend blend = Blend::Over);

    // Premultiplied channels of a pixel (black transparent outside the canvas).
    Color premultiplied(int x, int y) const;
    // The straight colour of a pixel.
    Color pixel(int x, int y) const;
    // 8-bit straight RGBA rows, top row first; fully transparent pixels are all zero.
    std::vector<uint8_t> rgba8() const;
    // 8-bit RGB rows over an opaque backdrop colour (for JPEG).
    std::vector<uint8_t> rgb8(Color backdrop) const;

    // Coverage of a pixel by an edge at signed distance d from its centre.
    static float coverage(float d) { return d <= -0.5f ? 1.0f : d >= 0.5f ? 0.0f : 0.5f - d; }

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    Span spanOf(const Rect& r) const;
    void put(int x, int y, Color c, float cover, Blend blend);

    int width_;
    int height_;
    std::vector<float> data_;  // premultiplied r, g, b, a per pixel
};

}  // namespace artgen
