// Character-atlas fonts: one row of glyphs of a fixed size starting at "0". After "9" come ":"
// (drawn as a plus: "+10" coins) and ";" (drawn as a times sign: "×2" gifts).
#include <string>

#include "tools/artgen/canvas/Shape.h"
#include "tools/artgen/ui/Kit.h"
#include "tools/artgen/ui/TextArt.h"
#include "tools/artgen/ui/UiArt.h"

namespace artgen::ui {

namespace {

struct AtlasStyle {
    Color top, bottom, outline;
    float outlineWidth;
};

Canvas atlas(int cw, int ch, const AtlasStyle& st) {
    const int glyphs = 12;
    Canvas c(cw * glyphs, ch);
    TextArt::Style s;
    s.top = st.top;
    s.bottom = st.bottom;
    s.outline = st.outline;
    s.outlineWidth = st.outlineWidth;
    s.shadow = st.outline.withAlpha(0.45f);
    s.shadowDrop = std::max(1.0f, st.outlineWidth * 0.5f);
    const float size = static_cast<float>(ch) * 1.0f;
    const float maxWidth = static_cast<float>(cw) - 2 * st.outlineWidth - 3;
    const float cy = static_cast<float>(ch) * 0.47f;
    for (int i = 0; i < 10; ++i) {
        const Vec2 at{static_cast<float>(cw) * (static_cast<float>(i) + 0.5f), cy};
        TextArt::draw(c, std::string(1, static_cast<char>('0' + i)), size, at, s, maxWidth, "0123456789");
    }
    // The plus and the times sign, drawn as shapes in the same style.
    const float arm = std::min(static_cast<float>(cw), static_cast<float>(ch)) * 0.3f;
    const float half = std::max(2.0f, arm * 0.28f);
    for (int i = 10; i < 12; ++i) {
        const Vec2 at{static_cast<float>(cw) * (static_cast<float>(i) + 0.5f), cy};
        Shape mark = i == 10
                         ? Shape::segment(at - Vec2{arm, 0}, at + Vec2{arm, 0}, half) |
                               Shape::segment(at - Vec2{0, arm}, at + Vec2{0, arm}, half)
                         : Shape::segment(at - Vec2{arm, arm} * 0.8f, at + Vec2{arm, arm} * 0.8f, half) |
                               Shape::segment(at + Vec2{-arm, arm} * 0.8f, at + Vec2{arm, -arm} * 0.8f, half);
        const Shape outline = mark.inflated(st.outlineWidth);
        c.shadow(outline, s.shadow, 2, {0, s.shadowDrop});
        c.fill(outline, st.outline);
        c.fill(mark, Paint::linear({0, cy - arm}, {0, cy + arm}, {{0, st.top}, {1, st.bottom}}));
    }
    return c;
}

}  // namespace

void drawFonts(ArtBook& book) {
    using namespace kit::palette;
    // Moves and seconds left, and the gift count: white on a chocolate outline.
    book.png("UI/Cookfont/font_game.png",
             atlas(54, 80, {white, Color::hex(0xffe9b8), Color::hex(0x5a2a10), 5}));
    // Objective counts and the target score: butter yellow on a red-brown outline.
    book.png("UI/Cookfont/font_game_goal.png",
             atlas(54, 80, {Color::hex(0xfffbe0), Color::hex(0xffc93a), Color::hex(0x8a2a12), 5}));
    // Small numbers (prop stock, prices, floating points): near white, so a tint shows its colour.
    book.png("UI/Cookfont/font_item&reborn_btn.png",
             atlas(30, 48, {white, Color::hex(0xf4f4f4), Color::hex(0x4a2a14), 3}));
    // Level numbers.
    book.png("UI/Cookfont/font_level.png",
             atlas(28, 50, {white, Color::hex(0xfff0cc), Color::hex(0x7a3a14), 3}));
    // Coin amounts.
    book.png("UI/Cookcoins_reward/Cook_coins_font.png",
             atlas(34, 38, {Color::hex(0xfff7c0), Color::hex(0xffbf1f), Color::hex(0x7a4a06), 3}));
}

}  // namespace artgen::ui
