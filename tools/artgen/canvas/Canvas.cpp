/*
 * A software painter over an array of float RGBA pixels, stored row by row with colour
 * premultiplied by alpha. The shape painters limit their work to a clipped span, turn the distance
 * from each pixel centre to the shape into a cover value, and blend through put(). Colours come in
 * straight, and pixel() and rgba8() divide the alpha out again on the way back. Since each blend
 * works on what is already there, the order of calls decides the picture.
 */
#include "tools/artgen/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

uint8_t toByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// At least one pixel each way, so the buffer is never empty.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), data_(size_t(width_) * height_ * 4, 0.0f) {}

// Replaces the pixels rather than blending, so a transparent colour empties the canvas.
void Canvas::clear(Color c) {
    for (size_t i = 0; i < data_.size(); i += 4) {
        data_[i] = c.r * c.a;
        data_[i + 1] = c.g * c.a;
        data_[i + 2] = c.b * c.a;
        data_[i + 3] = c.a;
    }
}

// Gives half-open pixel ranges clipped to the canvas; put() does no bounds check and relies on
// this. A maxX of 10.2 gives x1 = 12 on a wide enough canvas, so column 11 is the last visited.
// Clamping comes before the cast because converting an out-of-range float to int is undefined.
Canvas::Span Canvas::spanOf(const Rect& r) const {
    if (r.empty()) return {0, 0, 0, 0};
    auto clampInt = [](float v, int lo, int hi) {
        if (!(v > lo)) return lo;  // also catches -inf and NaN
        if (v >= hi) return hi;
        return int(v);
    };
    return {clampInt(std::floor(r.minX), 0, width_), clampInt(std::floor(r.minY), 0, height_),
            clampInt(std::ceil(r.maxX) + 1, 0, width_), clampInt(std::ceil(r.maxY) + 1, 0, height_)};
}

// Blends one straight colour into a premultiplied pixel, with `cover` scaling its alpha. The
// position must lie inside the canvas.
void Canvas::put(int x, int y, Color c, float cover, Blend blend) {
    if (cover <= 0) return;
    float* d = &data_[(size_t(y) * width_ + x) * 4];
    float sa = c.a * cover;
    float sr = c.r * sa, sg = c.g * sa, sb = c.b * sa;
    switch (blend) {
        case Blend::Over: {
            // Half-opaque paint over a half-opaque pixel gives an alpha of 0.5 + 0.5 * 0.5 = 0.75.
            float k = 1 - sa;
            d[0] = sr + d[0] * k;
            d[1] = sg + d[1] * k;
            d[2] = sb + d[2] * k;
            d[3] = sa + d[3] * k;
            break;
        }
        case Blend::Add:
            d[0] = std::min(d[0] + sr, 1.0f);
            d[1] = std::min(d[1] + sg, 1.0f);
            d[2] = std::min(d[2] + sb, 1.0f);
            d[3] = std::min(d[3] + sa, 1.0f);
            // Light never makes a pixel's colour exceed its alpha (premultiplied stays valid).
            d[0] = std::min(d[0], d[3]);
            d[1] = std::min(d[1], d[3]);
            d[2] = std::min(d[2], d[3]);
            break;
        case Blend::Atop: {
            // The pixel's alpha is left alone and scales the incoming colour, so empty pixels stay
            // empty and paint cannot spill past what is already drawn.
            float da = d[3], k = 1 - sa;
            d[0] = sr * da + d[0] * k;
            d[1] = sg * da + d[1] * k;
            d[2] = sb * da + d[2] * k;
            break;
        }
        case Blend::Erase: {
            // Only the alpha of the paint counts here. Scaling all four channels together keeps
            // the pixel premultiplied.
            float k = 1 - sa;
            for (int i = 0; i < 4; ++i) d[i] *= k;
            break;
        }
    }
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity, Blend blend) {
    // The extra pixel of margin lets the soft edge just outside the bounds be painted too.
    Span s = spanOf(shape.bounds().grown(1));
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float cover = coverage(shape.distance(p)) * opacity;
            if (cover > 0) put(x, y, paint.at(p), cover, blend);
        }
}

void Canvas::stroke(const Shape& shape, float width, const Paint& paint, float opacity, Blend blend) {
    fill(shape.outline(width * 0.5f), paint, opacity, blend);
}

void Canvas::shadow(const Shape& shape, Color color, float blur, Vec2 offset) {
    Shape moved = shape.translated(offset);
    // The minimum keeps the two smoothstep edges apart, which would otherwise divide by zero at a
    // blur of 0.
    float b = std::max(blur, 0.5f);
    Span s = spanOf(moved.bounds().grown(b + 1));
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            float d = moved.distance({x + 0.5f, y + 0.5f});
            // Cover is full at `b` inside the edge, one half on the edge and zero at `b` outside,
            // so the blur spreads both ways.
            put(x, y, color, 1 - smoothstep(-b, b, d), Blend::Over);
        }
}

void Canvas::glow(const Shape& shape, Color color, float radius, Blend blend) {
    float r = std::max(radius, 0.5f);
    Span s = spanOf(shape.bounds().grown(r + 1));
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            float d = shape.distance({x + 0.5f, y + 0.5f});
            // Full strength inside the shape, then a squared falloff outside: with a radius of 10,
            // a pixel 5 away gets 0.5 * 0.5 = 0.25.
            float t = d <= 0 ? 1.0f : std::max(0.0f, 1 - d / r);
            put(x, y, color, t * t, blend);
        }
}

// Painted atop, so the body must be drawn first; on an empty canvas this leaves nothing.
void Canvas::gloss(Vec2 centre, Vec2 radii, float strength) {
    fill(Shape::ellipse(centre, radii),
         Paint::radial(
             centre, radii,
             {{0, Color::white(strength)}, {0.55f, Color::white(strength * 0.45f)}, {1, Color::white(0)}}),
         1, Blend::Atop);
}

Color Canvas::premultiplied(int x, int y) const {
    // Reads outside the canvas count as transparent, which draw() relies on when it samples past
    // the source's border.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::transparent();
    const float* d = &data_[(size_t(y) * width_ + x) * 4];
    return {d[0], d[1], d[2], d[3]};
}

Color Canvas::pixel(int x, int y) const {
    Color p = premultiplied(x, y);
    if (p.a <= 0) return Color::transparent();
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Walks the target pixels and maps each back into the source, undoing the rotation and then the
// scale, so that enlarging or turning leaves no holes.
void Canvas::draw(const Canvas& source, Vec2 centre, float scale, float rotation, float opacity,
                  Blend blend) {
    if (scale <= 0 || opacity <= 0) return;
    Vec2 half = source.size() * (0.5f * scale);
    // Half the diagonal reaches the corners at any rotation: a 100 by 100 source at scale 0.5 has
    // half sizes of 25 and a reach of about 35.4.
    float reach = half.length();
    Span s = spanOf(Rect::around(centre, {reach, reach}));
    Vec2 srcCentre = source.centre();
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            Vec2 local = (Vec2{x + 0.5f, y + 0.5f} - centre).rotated(-rotation) / scale + srcCentre;
            // Sample values sit at pixel centres, so half a pixel is taken off before splitting
            // into a whole index and a blend fraction.
            float fx = local.x - 0.5f, fy = local.y - 0.5f;
            int ix = int(std::floor(fx)), iy = int(std::floor(fy));
            float tx = fx - ix, ty = fy - iy;
            // Index -1 and the last column or row are let through: one neighbour is then real and
            // the other transparent, which fades the border softly.
            if (ix < -1 || iy < -1 || ix >= source.width_ || iy >= source.height_) continue;
            Color c00 = source.premultiplied(ix, iy), c10 = source.premultiplied(ix + 1, iy);
            Color c01 = source.premultiplied(ix, iy + 1), c11 = source.premultiplied(ix + 1, iy + 1);
            // Mixing premultiplied values keeps the colour of transparent neighbours from
            // darkening the edge.
            Color top = c00.mix(c10, tx), bottom = c01.mix(c11, tx);
            Color p = top.mix(bottom, ty);
            if (p.a <= 0) continue;
            // put() multiplies by alpha itself, so the colour is divided out first.
            put(x, y, {p.r / p.a, p.g / p.a, p.b / p.a, p.a}, opacity, blend);
        }
}

std::vector<uint8_t> Canvas::rgba8() const {
    std::vector<uint8_t> out(size_t(width_) * height_ * 4, 0);
    for (size_t i = 0, n = size_t(width_) * height_; i < n; ++i) {
        const float* d = &data_[i * 4];
        uint8_t a = toByte(d[3]);
        // Pixels whose alpha rounds to 0 stay all zero, which also avoids dividing by a zero
        // alpha.
        if (a == 0) continue;
        out[i * 4] = toByte(d[0] / d[3]);
        out[i * 4 + 1] = toByte(d[1] / d[3]);
        out[i * 4 + 2] = toByte(d[2] / d[3]);
        out[i * 4 + 3] = a;
    }
    return out;
}

// The stored colour is already weighted by its alpha, so only the backdrop's remaining share is
// added. The backdrop's own alpha is ignored.
std::vector<uint8_t> Canvas::rgb8(Color backdrop) const {
    std::vector<uint8_t> out(size_t(width_) * height_ * 3, 0);
    for (size_t i = 0, n = size_t(width_) * height_; i < n; ++i) {
        const float* d = &data_[i * 4];
        float k = 1 - d[3];
        out[i * 3] = toByte(d[0] + backdrop.r * k);
        out[i * 3 + 1] = toByte(d[1] + backdrop.g * k);
        out[i * 3 + 2] = toByte(d[2] + backdrop.b * k);
    }
    return out;
}

}  // namespace artgen
