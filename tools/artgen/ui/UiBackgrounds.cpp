// The three full-screen backgrounds (720 × 1280, JPEG): the kitchen of the main menu, the same
// kitchen at dusk behind the loading screen, and the tablecloth the boards are played on.
#include <cmath>

#include "tools/artgen/canvas/Shape.h"
#include "tools/artgen/ui/Kit.h"
#include "tools/artgen/ui/UiArt.h"

namespace artgen::ui {

namespace {

using namespace kit::palette;
constexpr int kW = 720, kH = 1280;

// Reaches 2 pixels past the picture on each side, so the rectangle's own edge never shows.
Shape all() {
    return Shape::rect({kW / 2.0f, kH / 2.0f}, {kW / 2.0f + 2, kH / 2.0f + 2});
}

// Square tiles with grout lines, in the band y0..y1.
void tiles(Canvas& c, float y0, float y1, float size, Color tile, Color grout) {
    // The whole band is painted as grout first, and the tiles laid on top leave the lines showing.
    const Shape band = Shape::rect({kW / 2.0f, (y0 + y1) / 2}, {kW / 2.0f + 2, (y1 - y0) / 2});
    c.fill(band, grout);
    const Shape cells(
        [size, y0](Vec2 p) {
            // fmod keeps the sign of its first argument, so adding 100 tile heights keeps fy
            // positive for points a little above y0.
            const float fx = std::fmod(p.x, size), fy = std::fmod(p.y - y0 + size * 100, size);
            const float dx = std::min(fx, size - fx), dy = std::min(fy, size - fy);
            // Negative, and so inside a tile, where the nearest grid line is more than 2.5 pixels
            // away, which leaves grout 5 pixels wide. For size 60, x = 62 is grout and x = 63 is
            // tile.
            return 2.5f - std::min(dx, dy);
        },
        band.bounds());
    c.fill(cells & band, Paint::linear({0, y0}, {0, y1}, {{0, tile.shade(0.1f)}, {1, tile.shade(-0.04f)}}));
    // A soft gleam on each tile.
    const Shape gleam(
        [size, y0](Vec2 p) {
            const float fx = std::fmod(p.x, size), fy = std::fmod(p.y - y0 + size * 100, size);
            // A circle up and left of the tile's middle: for size 60 it lies at (18, 18) with
            // radius 9.6.
            return std::hypot(fx - size * 0.3f, fy - size * 0.3f) - size * 0.16f;
        },
        band.bounds());
    c.fill(gleam & cells & band, Color::white(0.18f));
}

void wallpaper(Canvas& c, float y1, Color a, Color b) {
    const Shape top = Shape::rect({kW / 2.0f, y1 / 2}, {kW / 2.0f + 2, y1 / 2});
    c.fill(top, Paint::linear({0, 0}, {0, y1}, {{0, a}, {1, b}}));
    const Shape stripes(
        [](Vec2 p) {
            const float f = std::fmod(p.x, 60.0f);
            // Stripes 24 pixels wide, repeating every 60: f from 18 to 42 is inside.
            return std::fabs(f - 30) - 12;
        },
        top.bounds());
    c.fill(stripes & top, Color::white(0.12f));
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 10; ++j) {
            // The stars stand on the stripes' centre lines, 30 + 60i. Odd columns drop by 45, half
            // the row step, for a staggered pattern.
            const Vec2 at{30.0f + 60 * static_cast<float>(i % 12),
                          40.0f + 90 * static_cast<float>(j) + (i % 2) * 45.0f};
            // Skips stars that would touch or pass the lower edge of the wall.
            if (at.y < y1 - 20) c.fill(Shape::star(at, 4, 6, 2.5f), Color::white(0.25f));
        }
}

// `y0` is the upper edge of a slab 40 pixels thick; the front fills the rest down to the bottom of
// the picture. For y0 = 1010 the slab ends at 1050 and the front covers 1050 to 1280.
void counter(Canvas& c, float y0) {
    const Shape top = Shape::rect({kW / 2.0f, y0 + 20}, {kW / 2.0f + 2, 20});
    const Shape front = Shape::rect({kW / 2.0f, (y0 + 40 + kH) / 2}, {kW / 2.0f + 2, (kH - y0 - 40) / 2});
    // The shadow is moved up onto the wall behind. It has to come first, so that the front and the
    // slab cover the part that falls on them.
    c.shadow(top, Color::black(0.3f), 14, {0, -6});
    c.fill(front, Paint::linear({0, y0 + 40}, {0, kH}, {{0, wood}, {1, woodDark}}));
    for (int i = 0; i < 7; ++i) {
        const float x = 60.0f + 100 * static_cast<float>(i);
        c.fill(Shape::rect({x, (y0 + 40 + kH) / 2}, {1.5f, (kH - y0 - 40) / 2}), woodDark.withAlpha(0.5f));
    }
    c.fill(top, Paint::linear({0, y0}, {0, y0 + 40}, {{0, woodLight.shade(0.25f)}, {1, woodLight}}));
    c.fill(Shape::rect({kW / 2.0f, y0 + 2}, {kW / 2.0f + 2, 2}), Color::white(0.4f));
}

// `y` is the middle of a board 18 pixels thick, so the jars stand on y - 9.
void shelfWithJars(Canvas& c, float y) {
    c.shadow(Shape::rect({kW / 2.0f, y}, {kW / 2.0f - 30, 9}), Color::black(0.3f), 8, {0, 8});
    const struct {
        float x, w, h;
        uint32_t lid, fill;
    } jars[] = {{110, 70, 90, 0xe94b3c, 0xffcf8a},
                {200, 60, 70, 0x62c24a, 0xf7e7c6},
                {300, 80, 110, 0x43aee9, 0xe9b46a},
                {520, 70, 80, 0xffa22e, 0xffe0a0},
                {610, 60, 100, 0xa66ee0, 0xf2c6d6}};
    for (const auto& j : jars) {
        const Shape glass = Shape::roundedRect({j.x, y - 9 - j.h / 2}, {j.w / 2, j.h / 2}, 12);
        c.fill(glass, Color::hex(0xe8f4f8, 0.85f));
        // The contents fill the lower 70 % of the glass, since 0.35 of the height is a half
        // extent. With y = 600 and a jar 90 high, the glass spans 501 to 591 and the contents 528
        // to 591. Intersecting with the glass rounds the lower corners.
        c.fill(glass & Shape::rect({j.x, y - 9 - j.h * 0.35f}, {j.w / 2, j.h * 0.35f}), Color::hex(j.fill));
        c.fill(Shape::roundedRect({j.x, y - 12 - j.h}, {j.w / 2 + 3, 9}, 4), Color::hex(j.lid));
        c.fill(Shape::roundedRect({j.x - j.w * 0.25f, y - 9 - j.h * 0.55f}, {4, j.h * 0.3f}, 4),
               Color::white(0.5f));
    }
    // Drawn after the jars so that the board's edge lies cleanly against their bases.
    c.fill(Shape::roundedRect({kW / 2.0f, y}, {kW / 2.0f - 30, 9}, 4),
           Paint::linear({0, y - 9}, {0, y + 9}, {{0, woodLight}, {1, wood}}));
}

// `half` is half the size of the pane; the frame adds 16 pixels around it, and the curtains and
// their rod reach further still.
void window(Canvas& c, Vec2 at, Vec2 half, bool dusk) {
    c.fill(Shape::roundedRect(at, half + Vec2{16, 16}, 18), Color::hex(0xffffff));
    const Shape pane = Shape::roundedRect(at, half, 10);
    c.fill(pane, Paint::linear(
                     {0, at.y - half.y}, {0, at.y + half.y},
                     dusk ? std::vector<Paint::Stop>{{0, Color::hex(0x3a3f8f)}, {1, Color::hex(0xff9d6c)}}
                          : std::vector<Paint::Stop>{{0, Color::hex(0x7fd0ff)}, {1, Color::hex(0xd8f2ff)}}));
    if (!dusk) {
        for (Vec2 cloud : {Vec2{-60, -30}, Vec2{50, 20}}) {
            const Vec2 o = at + cloud;
            c.fill((Shape::circle(o, 18) | Shape::circle(o + Vec2{22, 4}, 14) |
                    Shape::circle(o - Vec2{22, -4}, 14)) &
                       pane,
                   Color::white(0.9f));
        }
    } else {
        c.fill(Shape::circle(at + Vec2{50, 30}, 30) & pane, Color::hex(0xffd36b));
    }
    // The glazing bars come after the sky, so clouds and sun pass behind them.
    c.fill(Shape::rect(at, {5, half.y}) | Shape::rect(at, {half.x, 5}), Color::hex(0xffffff));
    // Curtains.
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors one outline for both curtains. For at.x = 360 and half.x = 150 the right
        // one has x = 516, spanning 506 to 566 at the top and narrowing to 496 to 524 at the
        // bottom.
        const float x = at.x + side * (half.x + 6);
        const Shape curtain = Shape::polygon({{x - side * 10, at.y - half.y - 30},
                                              {x + side * 50, at.y - half.y - 30},
                                              {x + side * 8, at.y + half.y + 30},
                                              {x - side * 20, at.y + half.y + 30}});
        c.shadow(curtain, Color::black(0.2f), 8, {0, 4});
        c.fill(curtain, Paint::linear({x, 0}, {x + side * 50, 0}, {{0, red}, {1, red.shade(-0.2f)}}));
        const Shape dots(
            [](Vec2 p) {
                // The dots sit on a 20-pixel grid fixed to the picture, not to the curtain, and
                // the intersection below trims them to the cloth.
                const float fx = std::fmod(p.x, 20.0f) - 10, fy = std::fmod(p.y, 20.0f) - 10;
                return std::hypot(fx, fy) - 3;
            },
            curtain.bounds());
        c.fill(dots & curtain, Color::white(0.7f));
    }
    // The rod goes on last to hide the curtains' upper edges: it covers 28 to 40 pixels above the
    // pane, and the curtains begin at 30.
    c.fill(Shape::roundedRect({at.x, at.y - half.y - 34}, {half.x + 70, 6}, 3), woodDark);
}

void kitchen(ArtBook& book, const char* path, bool dusk) {
    Canvas c(kW, kH);
    const Color wallTop = dusk ? Color::hex(0xf4b98a) : Color::hex(0xffe2a8);
    const Color wallBottom = dusk ? Color::hex(0xe89a6c) : Color::hex(0xffc98a);
    // Painted from back to front. The wallpaper runs to 614, under the tiles that start at 610, so
    // no gap opens between them. The tiles end at 1010, where the counter starts, and take its
    // shadow.
    wallpaper(c, 614, wallTop, wallBottom);
    window(c, {360, 330}, {150, 120}, dusk);
    shelfWithJars(c, 600);
    tiles(c, 610, 1010, 60, dusk ? Color::hex(0xf4e4d0) : Color::hex(0xfff8ea),
          dusk ? Color::hex(0xcdb59a) : Color::hex(0xe6d3b8));
    counter(c, 1010);
    // A dim vignette keeps the eye on the middle.
    c.fill(all(), Paint::radial({360, 640}, {560, 900},
                                {{0.6f, Color::black(0)}, {1, Color::black(dusk ? 0.35f : 0.22f)}}));
    book.jpeg(path, c);
}

void tablecloth(ArtBook& book) {
    Canvas c(kW, kH);
    c.fill(all(), Paint::linear({0, 0}, {0, kH}, {{0, Color::hex(0xfff1dc)}, {1, Color::hex(0xf7dcc0)}}));
    const float cell = 48;
    for (int pass = 0; pass < 2; ++pass) {
        const Shape bands(
            [cell, pass](Vec2 p) {
                const float v = pass == 0 ? p.x : p.y;
                const float f = std::fmod(v, cell * 2);
                // Of every 96 pixels the first 48 are inside the band and the other 48 are clear.
                return std::fabs(f - cell / 2) - cell / 2;
            },
            all().bounds());
        // The colour is translucent on purpose: where the two passes cross, two coats build up to
        // about 0.39 opacity, which gives the darker squares of a gingham.
        c.fill(bands, Color::hex(0xe86a5a, 0.22f));
    }
    // Little embroidered flowers where the red bands cross.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 14; ++j) {
            // 24 + 96i is the middle of a band in both directions. The last flower lies at (696,
            // 1272), so 8 by 14 of them reach across the cloth; a change of `cell` needs new
            // counts.
            const Vec2 at{cell / 2 + cell * 2 * static_cast<float>(i),
                          cell / 2 + cell * 2 * static_cast<float>(j)};
            c.fill(Shape::star(at, 5, 9, 5).inflated(1.5f), Color::white(0.35f));
        }
    c.fill(all(), Paint::radial({360, 640}, {520, 860},
                                {{0.55f, Color::black(0)}, {1, Color::hex(0x5a2a10, 0.3f)}}));
    book.jpeg("mainBG/Game.jpg", c);
}

}  // namespace

// The first two pictures differ only in the dusk flag, which changes colours and the sky, so
// window, shelf and counter stand at the same pixels in both.
void drawBackgrounds(ArtBook& book) {
    kitchen(book, "mainBG/Main.jpg", false);
    kitchen(book, "mainBG/Main2.jpg", true);
    tablecloth(book);
}

}  // namespace artgen::ui
