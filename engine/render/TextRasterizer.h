#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontName;
    float fontSize = 24;
    // The box text is laid out in: a width wraps lines, a height fixes the size; 0 means "fit".
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// Lays out and draws UTF-8 text with stb_truetype: lines break at "\n", and at spaces or between
// CJK characters when they would pass the box's width (a word wider than the box breaks anywhere).
// Invalid UTF-8 bytes show as U+FFFD.
class TextRasterizer {
public:
    // The size in points the text takes (the box where given).
    static Size measure(const std::string& text, const TextStyle& style);
    // White text with coverage as alpha, `pixelsPerPoint` pixels a point; `size` gets the size in points.
    static Image rasterize(const std::string& text, const TextStyle& style, float pixelsPerPoint, Size& size);

    static std::vector<std::uint32_t> decodeUtf8(const std::string& text);
};

}  // namespace engine
