/*
 * Turns a line of text into a signed distance field and paints it as styled lettering. shape()
 * measures the ink with layout(), shrinks it if it is too wide, then runs layout() again to
 * collect the glyphs' coverage on one grid. Two distance transforms turn that coverage into a
 * field that is negative inside the letters, and the returned Shape samples it. draw() stacks
 * shadow, outline, gradient and rim from that one Shape. The font is loaded once and shared by all
 * calls.
 */
#include "tools/artgen/ui/TextArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextRasterizer.h"

namespace artgen::ui {

namespace {

constexpr const char* kBoldFace = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr int kPad = 24;  // room around the ink for outlines and shadows

// Starts inside out, so the first glyph with ink sets all four edges through min and max.
struct Ink {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // from the pen start on the baseline, y down
};

// Lays the text out on one line; calls `glyph(index, penX)` for each glyph.
template <typename F>
Ink layout(const engine::Font& font, const std::string& text, float scale, F&& glyph) {
    Ink ink;
    float pen = 0;
    int previous = -1;
    for (std::uint32_t cp : engine::TextRasterizer::decodeUtf8(text)) {
        const int g = font.glyphIndex(cp);
        if (previous >= 0) pen += static_cast<float>(font.kerning(previous, g)) * scale;
        // The pen is split into whole pixels and a fraction, and the font gets the fraction to
        // place the glyph between pixels. A pen at 12.75 gives a shift of 0.75, and the glyph box
        // is then counted from pixel 12.
        const float shift = pen - std::floor(pen);
        int x0, y0, x1, y1;
        font.glyphBox(g, scale, shift, x0, y0, x1, y1);
        // A glyph without ink, such as a space, leaves the box alone but still advances the pen
        // below.
        if (x1 > x0 && y1 > y0) {
            ink.x0 = std::min(ink.x0, std::floor(pen) + static_cast<float>(x0));
            ink.x1 = std::max(ink.x1, std::floor(pen) + static_cast<float>(x1));
            ink.y0 = std::min(ink.y0, static_cast<float>(y0));
            ink.y1 = std::max(ink.y1, static_cast<float>(y1));
        }
        glyph(g, pen);
        pen += static_cast<float>(font.advance(g)) * scale;
        previous = g;
    }
    // Nothing had ink, so the inside-out start values are replaced by an empty box that is usable
    // in arithmetic.
    if (ink.x1 < ink.x0) ink = Ink{0, 0, 0, 0};
    return ink;
}

// Exact squared distance transform along one line (lower envelope of parabolas).
void distance1d(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                std::vector<float>& z) {
    // Computes d[q] as the minimum over p of (q - p)² + f[p]. v lists the parabolas on the
    // envelope and z[k] is where parabola k takes over from the one before, so v needs n entries
    // and z needs n + 1. For f = {0, 4, 0} the middle parabola is dropped when q = 2 arrives, the
    // outer two meet at 1, and d = {0, 1, 0}.
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s;
        while (true) {
            const int p = v[static_cast<std::size_t>(k)];
            s = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) -
                 (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            if (s > z[static_cast<std::size_t>(k)] || k == 0) break;
            // The new parabola undercuts the last one before that one even takes over, so the last
            // one leaves the envelope and the next is tried.
            --k;
        }
        if (s <= z[static_cast<std::size_t>(k)]) {
            v[0] = q;
            z[0] = -std::numeric_limits<float>::infinity();
            z[1] = std::numeric_limits<float>::infinity();
            k = 0;
            continue;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        z[static_cast<std::size_t>(k + 1)] = std::numeric_limits<float>::infinity();
    }
    // Second sweep: q only grows, so k moves forward through the envelope and never has to go
    // back.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k + 1)] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[static_cast<std::size_t>(q)] =
            static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
    }
}

// Distance (pixels) from every pixel to the nearest pixel where `inside` holds.
std::vector<float> distanceTo(const std::vector<bool>& inside, int w, int h) {
    // Must exceed the squared distances within a grid, yet stay finite: two infinite samples would
    // give infinity minus infinity, a NaN, where the parabolas are intersected.
    const float far = 1e12f;
    std::vector<float> g(inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i) g[i] = inside[i] ? 0 : far;
    // The scratch buffers serve columns and rows alike, so v and z are sized for the longer side.
    const int n = std::max(w, h);
    std::vector<float> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n)),
        z(static_cast<std::size_t>(n + 1));
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int x = 0; x < w; ++x) {
        f.resize(static_cast<std::size_t>(h));
        d.resize(static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = g[static_cast<std::size_t>(y) * w + x];
        distance1d(f, d, v, z);
        for (int y = 0; y < h; ++y) g[static_cast<std::size_t>(y) * w + x] = d[static_cast<std::size_t>(y)];
    }
    // The rows start from the squared column distances, which makes the sum of both passes the
    // squared distance in the plane. The root may therefore be taken only here, after the second
    // pass.
    for (int y = 0; y < h; ++y) {
        f.assign(g.begin() + static_cast<long>(y) * w, g.begin() + static_cast<long>(y + 1) * w);
        d.resize(static_cast<std::size_t>(w));
        distance1d(f, d, v, z);
        for (int x = 0; x < w; ++x)
            g[static_cast<std::size_t>(y) * w + x] = std::sqrt(d[static_cast<std::size_t>(x)]);
    }
    return g;
}

}  // namespace

// The function-local static loads the face on the first call and keeps the result, even a failed
// one, which then reports its error again on later calls. The static owns the font, so callers
// must not delete it.
const engine::Font* TextArt::bold(std::string& error) {
    static std::unique_ptr<engine::Font> face = engine::Font::load(kBoldFace);
    if (!face)
        error = std::string(kBoldFace) + ": cannot be read (the fonts-comfortaa package draws the lettering)";
    return face.get();
}

Shape TextArt::shape(const std::string& text, float size, Vec2 centre, float maxWidth,
                     const std::string& reference) {
    std::string error;
    const engine::Font* font = bold(error);
    // The error text is dropped here and a missing font just yields an empty shape, so a caller
    // who wants the reason must ask bold() first.
    if (!font || text.empty()) return Shape::nothing();
    float scale = font->scaleForSize(size);
    auto none = [](int, float) {};
    Ink ink = layout(*font, text, scale, none);
    // Ink 300 wide with a limit of 240 scales by 0.8. It is laid out again because glyph boxes are
    // whole pixels and don't shrink in exact proportion.
    if (maxWidth > 0 && ink.x1 - ink.x0 > maxWidth) {
        scale *= maxWidth / (ink.x1 - ink.x0);
        ink = layout(*font, text, scale, none);
    }
    float midY = (ink.y0 + ink.y1) / 2;
    if (!reference.empty()) {
        // Measured at the final scale, after any squeeze, so that it matches the text.
        const Ink ref = layout(*font, reference, scale, none);
        midY = (ref.y0 + ref.y1) / 2;
    }
    // Coverage on a grid that holds the ink with room around it; grid pixel (0, 0) sits at `origin`.
    const float originX = std::round(centre.x - (ink.x0 + ink.x1) / 2) + ink.x0 - kPad;
    // A whole-pixel baseline keeps the glyph rows aligned with the picture's pixels. With ink from
    // -40 to 0 and centre.y = 100, midY is -20, the baseline is 120 and the grid starts at 120 -
    // 40 - 24 = 56.
    const float baseline = std::round(centre.y - midY);
    const float originY = baseline + std::min(ink.y0, midY - 1) - kPad;
    const int w = static_cast<int>(ink.x1 - ink.x0) + 2 * kPad;
    // Taking in midY ± 1 keeps the grid at the reference's middle even when the text has no ink or
    // lies wholly above or below it.
    const int h = static_cast<int>(std::max(ink.y1, midY + 1) - std::min(ink.y0, midY - 1)) + 2 * kPad;
    std::vector<float> cover(static_cast<std::size_t>(w) * h, 0.0f);
    std::vector<std::uint8_t> buffer;
    // Same text and scale as the measuring pass, so the pen positions repeat exactly and the
    // glyphs land inside the measured box.
    layout(*font, text, scale, [&](int g, float pen) {
        const float shift = pen - std::floor(pen);
        int x0, y0, x1, y1;
        font->glyphBox(g, scale, shift, x0, y0, x1, y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw <= 0 || gh <= 0) return;
        buffer.assign(static_cast<std::size_t>(gw) * gh, 0);
        font->renderGlyph(g, scale, shift, buffer.data(), gw, gh, gw);
        const int left = static_cast<int>(std::floor(pen) - ink.x0) + x0 + kPad;
        const int top = static_cast<int>(baseline - originY) + y0;
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                const int tx = left + x, ty = top + y;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                float& dst = cover[static_cast<std::size_t>(ty) * w + tx];
                // Where glyph boxes overlap the stronger coverage wins; adding them could exceed
                // 1.
                dst = std::max(dst, buffer[static_cast<std::size_t>(y) * gw + x] / 255.0f);
            }
    });
    // Signed distance: exact transforms to the inside and the outside, and the coverage itself
    // on the pixels the edge crosses.
    std::vector<bool> in(cover.size()), out(cover.size());
    for (std::size_t i = 0; i < cover.size(); ++i) {
        in[i] = cover[i] >= 0.5f;
        out[i] = !in[i];
    }
    const std::vector<float> toIn = distanceTo(in, w, h), toOut = distanceTo(out, w, h);
    auto field = std::make_shared<std::vector<float>>(cover.size());
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const float c = cover[i];
        // On an edge pixel the coverage tells where the edge runs: 0.75 covered gives -0.25, just
        // inside. Elsewhere the distance between pixel centres is cut by half a pixel, so full
        // neighbours across an edge get -0.5 and 0.5. Text without ink has no inside pixel, and
        // its field stays hugely positive.
        if (c > 0.0f && c < 1.0f)
            (*field)[i] = 0.5f - c;
        else
            (*field)[i] = in[i] ? 0.5f - toOut[i] : toIn[i] - 0.5f;
    }
    const Vec2 origin{originX, originY};
    Rect bounds{originX, originY, originX + static_cast<float>(w), originY + static_cast<float>(h)};
    // The shared pointer keeps the grid alive for as long as the Shape uses it.
    return Shape(
        [field, origin, w, h](Vec2 p) {
            // Bilinear in the grid; outside it, the distance grows with the distance to the grid.
            const float gx = p.x - origin.x - 0.5f, gy = p.y - origin.y - 0.5f;
            const float cx = std::clamp(gx, 0.0f, static_cast<float>(w - 1));
            const float cy = std::clamp(gy, 0.0f, static_cast<float>(h - 1));
            // Stops one short of the last column and row so that the neighbours at x0 + 1 and y0 +
            // 1 exist; on the far edge fx or fy becomes 1 instead.
            const int x0 = std::min(static_cast<int>(cx), w - 2), y0 = std::min(static_cast<int>(cy), h - 2);
            const float fx = cx - static_cast<float>(x0), fy = cy - static_cast<float>(y0);
            auto at = [&](int x, int y) { return (*field)[static_cast<std::size_t>(y) * w + x]; };
            const float d = (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                            (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
            // A point 3 pixels left of the grid and 4 above it adds 5 to the corner's value.
            return d + std::hypot(gx - cx, gy - cy);
        },
        bounds);
}

void TextArt::draw(Canvas& c, const std::string& text, float size, Vec2 centre, const Style& s,
                   float maxWidth, const std::string& reference) {
    const Shape ink = shape(text, size, centre, maxWidth, reference);
    // The shadow is cast by the outlined letters, so it shows beyond the outline. A width of 0
    // falls back to the bare ink.
    const Shape outline = s.outlineWidth > 0 ? ink.inflated(s.outlineWidth) : ink;
    if (s.shadow.a > 0) c.shadow(outline, s.shadow, 2.5f, {0, s.shadowDrop});
    if (s.outlineWidth > 0) c.fill(outline, s.outline);
    // The gradient spans 0.8 of the size: at size 50 and centre.y = 100 it runs from 80 to 120.
    c.fill(ink, Paint::linear({0, centre.y - size * 0.4f}, {0, centre.y + size * 0.4f},
                              {{0, s.top}, {1, s.bottom}}));
    // Removing a copy moved down by 2 pixels leaves a thin strip along the upper edges.
    if (s.rim > 0) c.fill(ink - ink.translated({0, 2}), Color::white(s.rim));
}

}  // namespace artgen::ui
