/*
 * Paints the demo's pictures in code and puts them in the texture cache under file-like keys, so
 * scenes can use them as if loaded from disk. paintTexture() asks a function for the colour at
 * each pixel. makeArt() supplies those functions, mostly as a distance to a shape turned into
 * alpha; the digit atlas is instead put together from rasterized glyphs. The cache is the only
 * state kept between calls.
 */
#include "tools/render-demo/DemoArt.h"

#include <cmath>
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace renderdemo {

namespace {

// Coverage rises from 0 at the edge to 1 at 0.025 inside it, about two pixels in an 84-pixel
// picture, which softens the outline.
float smooth(float edge, float d) {
    return std::fmin(std::fmax((edge - d) * 40, 0.0f), 1.0f);
}

// The distance from (x, y) to the segment from (ax, ay) to (bx, by).
float segment(float x, float y, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay;
    // t is the nearest point's place along the segment. Holding it to 0..1 measures from an end
    // point beyond the ends, which gives strokes round caps.
    float t = std::fmin(std::fmax(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f), 1.0f);
    float dx = x - ax - t * vx, dy = y - ay - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void paintTexture(const std::string& key, int w, int h, const std::function<Rgba(float, float)>& paint) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, so coordinates stay strictly between 0 and 1 and shapes do
            // not shift by half a pixel.
            Rgba c = paint((x + 0.5f) / w, (y + 0.5f) / h);
            std::uint8_t* p = image.pixel(x, y);
            auto byte = [](float v) {
                // Clamping comes first because a value outside 0..255 would wrap in the byte. 0.5
                // becomes 128.
                return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0), 1) * 255));
            };
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    TextureCache::getInstance().addTexture(key, Texture2D::createWithImage(std::move(image)));
}

void makeArt() {
    TextureCache& cache = TextureCache::getInstance();
    // The fruit stands for the whole set: while it is cached nothing is painted again, even if
    // another picture has left the cache.
    if (cache.getTextureForKey("demo/fruit.png")) return;
    // A shaded ball with a leaf: the fruit.
    paintTexture("demo/fruit.png", 84, 84, [](float x, float y) {
        float dx = x - 0.5f, dy = y - 0.55f, d = std::sqrt(dx * dx + dy * dy);
        // Brightest, at 1, near the upper left at (0.35, 0.4), and darker with distance from
        // there.
        float shade = 0.55f + 0.45f * (1 - std::sqrt((x - 0.35f) * (x - 0.35f) + (y - 0.4f) * (y - 0.4f)));
        // The factors 2 and 6 flatten the circle into an ellipse about 0.085 by 0.049 in
        // half-axes.
        float leaf = smooth(0.12f, std::sqrt((x - 0.62f) * (x - 0.62f) * 2 + (y - 0.12f) * (y - 0.12f) * 6));
        float ball = smooth(0.42f, d);
        // The shape with more coverage takes the pixel; the two colours are not mixed.
        if (leaf > ball) return Rgba{0.2f, 0.7f, 0.2f, leaf};
        return Rgba{shade, shade * 0.35f, shade * 0.25f, ball};
    });
    // A soft white disc: glows, particles, stencils and erase masks.
    paintTexture("demo/glow.png", 64, 64, [](float x, float y) {
        // Doubled so that d reaches 1 at the middle of each side. Corners go beyond 1, hence the
        // fmax below.
        float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f)) * 2;
        return Rgba{1, 1, 1, std::fmax(0.0f, 1 - d * d)};
    });
    // A rounded panel with a dark border: the nine-slice.
    paintTexture("demo/panel.png", 48, 48, [](float x, float y) {
        float px = x * 48, py = y * 48;
        // (cx, cy) is the nearest point of the inner square from 12 to 36. The distance to it
        // gives straight sides and corners of radius 12, and d > 8 leaves a border 4 pixels wide.
        float cx = std::fmin(std::fmax(px, 12), 36), cy = std::fmin(std::fmax(py, 12), 36);
        float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        float inside = std::fmin(std::fmax(12 - d, 0.0f), 1.0f);
        bool border = d > 8;
        return border ? Rgba{0.45f, 0.25f, 0.1f, inside} : Rgba{1, 0.95f, 0.8f, inside};
    });
    // A bar with a gradient: the progress bar.
    paintTexture("demo/bar.png", 400, 28, [](float x, float y) {
        // Only the top and bottom fade, over one pixel; the left and right ends stay sharp.
        float edge = std::fmin(std::fmin(y, 1 - y) * 28, 1.0f);
        return Rgba{0.95f, 0.55f + 0.4f * x, 0.1f, edge};
    });
    // Button images, normal and pressed.
    paintTexture("demo/button.png", 220, 90, [](float x, float y) {
        float px = x * 220, py = y * 90;
        // Only x is clamped, so the distance is to a horizontal line and the ends come out round.
        // The radius of 42 leaves 3 pixels free above and below.
        float cx = std::fmin(std::fmax(px, 40), 180), cy = 45;
        float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        return Rgba{0.2f, 0.6f - 0.2f * y, 0.95f, std::fmin(std::fmax(42 - d, 0.0f), 1.0f)};
    });
    // A character atlas "0"…"9", ":", ";" drawn with the TrueType font into 40 × 56 cells.
    Image atlas(12 * 40, 56);
    // Characters follow their ASCII order, so a character's cell is its code minus that of "0":
    // "2048" uses cells 2, 0, 4 and 8.
    const char* glyphs = "0123456789:;";
    for (int i = 0; i < 12; ++i) {
        Size size;
        Image glyph = TextRasterizer::rasterize(
            std::string(1, glyphs[i]),
            {kFont, 48, Size(40, 56), TextHAlignment::Center, TextVAlignment::Center}, 1, size);
        // The limits of 56 and 40 keep a larger glyph image out of the next cell and inside the
        // atlas.
        for (int y = 0; y < glyph.height() && y < 56; ++y)
            for (int x = 0; x < glyph.width() && x < 40; ++x) {
                std::uint8_t* p = atlas.pixel(i * 40 + x, y);
                // Only the glyph's alpha is used; the colour is the same yellow throughout.
                p[0] = 255, p[1] = 230, p[2] = 60, p[3] = glyph.pixel(x, y)[3];
            }
    }
    cache.addTexture("demo/digits.png", Texture2D::createWithImage(std::move(atlas)));
    // A five-pointed star: the layout's image view and the armature's spark.
    paintTexture("demo/star.png", 64, 64, [](float x, float y) {
        float dx = x - 0.5f, dy = 0.52f - y;
        float a = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy);
        // The cosine peaks five times round the circle, moving the edge between 0.22 and 0.42.
        // Cubing it narrows the points.
        float edge = 0.22f + 0.2f * std::pow(std::fabs(std::cos(a * 2.5f + 1.5708f)), 3.0f);
        return Rgba{1, 0.85f, 0.2f, smooth(edge, d)};
    });
    // A dialog background, drawn at half the size it is shown at.
    paintTexture("demo/dialog.png", 300, 280, [](float x, float y) {
        float px = x * 300, py = y * 280;
        float cx = std::fmin(std::fmax(px, 40), 260), cy = std::fmin(std::fmax(py, 40), 240);
        float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        float inside = std::fmin(std::fmax(40 - d, 0.0f), 1.0f);
        // Blends from fill to edge colour between 30 and 31 pixels, so the border is 10 pixels
        // wide here and 20 at the layout's 600 by 560.
        float border = std::fmin(std::fmax(d - 30, 0.0f), 1.0f);
        Rgba fill{1, 0.95f - 0.1f * y, 0.82f - 0.12f * y, inside};
        Rgba edge{0.5f, 0.28f, 0.12f, inside};
        return Rgba{fill.r + (edge.r - fill.r) * border, fill.g + (edge.g - fill.g) * border,
                    fill.b + (edge.b - fill.b) * border, inside};
    });
    // A leaf: the armature's second bone.
    paintTexture("demo/leaf.png", 24, 40, [](float x, float y) {
        // Stretching x by 2.2 makes the leaf narrow: about 5 pixels to each side and 18 up and
        // down.
        float dx = (x - 0.5f) * 2.2f, dy = y - 0.5f;
        return Rgba{0.25f, 0.65f + 0.2f * y, 0.2f, smooth(0.45f, std::sqrt(dx * dx + dy * dy))};
    });
    // The pressed and disabled buttons: the normal one darker and grey.
    paintTexture("demo/button_pressed.png", 220, 90, [](float x, float y) {
        float px = x * 220, py = y * 90;
        float cx = std::fmin(std::fmax(px, 40), 180), cy = 45;
        float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        return Rgba{0.1f, 0.35f, 0.6f, std::fmin(std::fmax(42 - d, 0.0f), 1.0f)};
    });
    // All three button pictures share one size and outline, so changing state changes only the
    // colour.
    paintTexture("demo/button_disabled.png", 220, 90, [](float x, float y) {
        float px = x * 220, py = y * 90;
        float cx = std::fmin(std::fmax(px, 40), 180), cy = 45;
        float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        return Rgba{0.6f, 0.6f, 0.6f, std::fmin(std::fmax(42 - d, 0.0f), 1.0f)};
    });
    // A check box and its mark.
    paintTexture("demo/check_off.png", 56, 56, [](float x, float y) {
        // Distance in pixels to the nearest side; under 5 is the frame.
        float e = std::fmin(std::fmin(x, 1 - x), std::fmin(y, 1 - y)) * 56;
        return e < 5 ? Rgba{0.45f, 0.25f, 0.1f, 1} : Rgba{1, 0.97f, 0.9f, 1};
    });
    paintTexture("demo/check_on.png", 56, 56, [](float x, float y) {
        // The two strokes meet at (0.42, 0.75), and the smaller distance joins them into one tick.
        // Around it alpha is 0, so the box underneath shows through.
        float d =
            std::fmin(segment(x, y, 0.2f, 0.5f, 0.42f, 0.75f), segment(x, y, 0.42f, 0.75f, 0.82f, 0.22f));
        return Rgba{0.15f, 0.6f, 0.15f, smooth(0.07f, d)};
    });
}

}  // namespace renderdemo
