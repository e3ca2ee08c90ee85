#pragma once

#include <string>

#include "tools/artgen/canvas/Canvas.h"
#include "tools/artgen/canvas/Shape.h"

namespace engine {
class Font;
}

namespace artgen::ui {

// Lettering drawn into the art (titles, button words, atlas digits) with the rounded face of
// Debian's fonts-comfortaa, read through the engine's own font reader. Text becomes a Shape (a
// signed distance field made from the glyphs' coverage), so it can be filled, outlined,
// shadowed and grown like any other shape.
class TextArt {
public:
    // The bold face, or null (with `error`) when it is not installed.
    static const engine::Font* bold(std::string& error);

    // `text` at pixel size `size`, its ink box centred on `centre` and squeezed to at most
    // `maxWidth` pixels wide (0: no limit). With a `reference` text, the vertical centre is that
    // of the reference's ink (so digits of one atlas share a baseline).
    static Shape shape(const std::string& text, float size, Vec2 centre, float maxWidth = 0,
                       const std::string& reference = "");

    struct Style {
        Color top = Color::white(), bottom = Color::hex(0xfff1d6);  // fill, a vertical gradient
        Color outline = Color::hex(0x6b3a1e);
        float outlineWidth = 4;
        Color shadow = Color::hex(0x3a1a08, 0.45f);
        float shadowDrop = 3;
        float rim = 0.35f;  // a light rim along the upper edges
    };
    // Styled lettering: soft shadow, outline, gradient fill and rim.
    static void draw(Canvas& c, const std::string& text, float size, Vec2 centre, const Style& style,
                     float maxWidth = 0, const std::string& reference = "");
};

}  // namespace artgen::ui
