#pragma once

#include <functional>
#include <string>

namespace renderdemo {

// The demo scenes' font: a name that does not ship, so the default rounded face draws it (the
// same fallback the game's labels get).
inline constexpr const char* kFont = "fonts/VAG Rounded LT Pro Thin.ttf";

struct Rgba {
    float r, g, b, a;
};

// Registers an image painted by `paint(x, y)` (0-1 each, y down) under `key` in the texture cache.
void paintTexture(const std::string& key, int w, int h, const std::function<Rgba(float, float)>& paint);

// Paints the demo art once per texture cache, under "demo/…" names: fruit.png, glow.png,
// panel.png, bar.png, button.png, button_pressed.png, button_disabled.png, digits.png ("0"-";"
// in 40 × 56 cells), dialog.png, star.png, leaf.png, check_off.png, check_on.png.
void makeArt();

}  // namespace renderdemo
