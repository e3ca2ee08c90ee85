/*
 * Turns UTF-8 text into a white image whose alpha is the shape of the letters. The text is decoded
 * to code points, and layOut gives each one a face and a pen position and splits the lines at
 * newlines or at the width limit. Measuring and drawing share that layout code and sizeOf. Layout
 * works in pixels, while the sizes handed back are in points.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/FontCache.h"

namespace engine {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// The index has meaning only within this glyph's own font, which may be a fallback face instead of
// the main one.
struct Glyph {
    const Font* font;
    int index;
    std::uint32_t codepoint;
    float x;        // pen position in the line, pixels
    float advance;  // pixels
};

struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;  // without trailing spaces
};

// Spaces do not start a new line when they pass the width limit, are not counted at a line's end,
// and are not drawn.
bool isSpace(std::uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Ideographs, kana, hangul and full-width forms may break anywhere.
bool breaksAnywhere(std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Everything the layout needs, in pixels.
struct Layout {
    std::vector<Line> lines;
    float ascent = 0;
    float lineHeight = 0;
    float scale = 1;  // pixels per point
    bool ok = false;
};

// When no face has the character, the main face is returned and its missing-character glyph is
// drawn.
const Font* faceFor(const Font* main, std::uint32_t c) {
    if (main->hasGlyph(c)) return main;
    for (const Font* f : FontCache::getInstance().fallbacks())
        if (f->hasGlyph(c)) return f;
    return main;
}

// Takes the right edge of the last glyph that is not a space, so trailing spaces do not shift
// centred or right-aligned text. A line of spaces alone has width 0.
void finishLine(Line& line) {
    float width = 0;
    for (const Glyph& g : line.glyphs)
        if (!isSpace(g.codepoint)) width = g.x + g.advance;
    line.width = width;
}

// Places glyphs one by one on the current line and, when one would cross the width limit, carries
// the unfinished word over to a new line. The result has at least one line unless ok is false,
// which means no face or no positive font size.
Layout layOut(const std::string& text, const TextStyle& style, float pixelsPerPoint) {
    Layout layout;
    layout.scale = pixelsPerPoint;
    const Font* main = FontCache::getInstance().fontFor(style.fontName);
    if (!main || style.fontSize <= 0) return layout;
    layout.ok = true;
    const float px = style.fontSize * pixelsPerPoint;
    int ascent = 0, descent = 0, gap = 0;
    main->verticalMetrics(ascent, descent, gap);
    const float mainScale = main->scaleForSize(px);
    layout.ascent = static_cast<float>(ascent) * mainScale;
    // Descent is negative, so subtracting it adds to the height: 800, -200 and a gap of 90 make
    // 1090 font units.
    layout.lineHeight = static_cast<float>(ascent - descent + gap) * mainScale;
    // A width of 0 turns wrapping off.
    const float maxWidth = style.dimensions.width * pixelsPerPoint;

    Line line;
    std::size_t lastBreak = 0;  // glyphs before this index may end the line
    for (std::uint32_t c : TextRasterizer::decodeUtf8(text)) {
        if (c == '\n') {
            finishLine(line);
            layout.lines.push_back(std::move(line));
            line = Line();
            lastBreak = 0;
            continue;
        }
        if (c == '\r') continue;
        const Font* face = faceFor(main, c);
        int index = face->glyphIndex(c);
        // Each face has its own font units, so the scale is taken per face for the same pixel
        // size.
        float scale = face->scaleForSize(px);
        float pen = 0;
        if (!line.glyphs.empty()) {
            const Glyph& prev = line.glyphs.back();
            pen = prev.x + prev.advance;
            // Kerning pairs exist only within one face, so none is applied where the face changes.
            if (prev.font == face) pen += static_cast<float>(face->kerning(prev.index, index)) * scale;
        }
        Glyph g{face, index, c, pen, static_cast<float>(face->advance(index)) * scale};
        // A glyph wider than the limit still stays on an empty line, so wrapping always moves
        // forward.
        if (maxWidth > 0 && !isSpace(c) && g.x + g.advance > maxWidth && !line.glyphs.empty()) {
            // Move the unfinished word (or just this character) to a new line.
            std::size_t cut = lastBreak > 0 ? lastBreak : line.glyphs.size();
            // Such a character can start a line by itself, so the word before it stays where it
            // is.
            if (breaksAnywhere(c)) cut = line.glyphs.size();
            Line next;
            next.glyphs.assign(line.glyphs.begin() + static_cast<long>(cut), line.glyphs.end());
            line.glyphs.resize(cut);
            finishLine(line);
            layout.lines.push_back(std::move(line));
            // The moved glyphs slide left together so that the first starts at 0: positions 40 and
            // 52 become 0 and 12.
            float shift = next.glyphs.empty() ? 0 : next.glyphs.front().x;
            for (Glyph& moved : next.glyphs) moved.x -= shift;
            line = std::move(next);
            // The position measured on the old line no longer applies, so the glyph goes right
            // after the moved ones.
            g.x = line.glyphs.empty() ? 0 : line.glyphs.back().x + line.glyphs.back().advance;
            lastBreak = 0;
        }
        line.glyphs.push_back(g);
        // The break lies after this glyph, so a space stays at the end of the line it closes.
        if (isSpace(c) || breaksAnywhere(c)) lastBreak = line.glyphs.size();
    }
    // The last line is added even when empty, so a text ending in a newline counts one more line.
    finishLine(line);
    layout.lines.push_back(std::move(line));
    return layout;
}

// Gives the size in whole points, rounded up so that the text fits. A positive style dimension
// replaces the measured one on its side, even when the text is larger.
Size sizeOf(const Layout& layout, const TextStyle& style) {
    if (!layout.ok) return style.dimensions;
    float width = 0;
    for (const Line& line : layout.lines) width = std::max(width, line.width);
    Size size(std::ceil(width / layout.scale),
              std::ceil(layout.lineHeight * static_cast<float>(layout.lines.size()) / layout.scale));
    if (width == 0 && layout.lines.size() == 1) size = Size();  // no text
    if (style.dimensions.width > 0) size.width = style.dimensions.width;
    if (style.dimensions.height > 0) size.height = style.dimensions.height;
    return size;
}

}  // namespace

std::vector<std::uint32_t> TextRasterizer::decodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char b = s[i];
        // The leading bits of the first byte tell how many bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Drops the length bits and keeps the value bits. E2 82 AC starts as 2, becomes 0x82 with
        // the second byte and 0x20AC with the third.
        std::uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        static const std::uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        // Refuses broken sequences, values written with more bytes than needed, surrogates and
        // values past the Unicode range. Only the first byte is skipped, so decoding resumes at
        // the next one: C0 80 gives two replacement characters.
        if (!valid || c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

Size TextRasterizer::measure(const std::string& text, const TextStyle& style) {
    return sizeOf(layOut(text, style, 1), style);
}

Image TextRasterizer::rasterize(const std::string& text, const TextStyle& style, float pixelsPerPoint,
                                Size& size) {
    // Keeps the scale above zero, since sizeOf divides by it.
    pixelsPerPoint = std::max(pixelsPerPoint, 0.01f);
    Layout layout = layOut(text, style, pixelsPerPoint);
    // Set before the early return, so the caller gets a size even when the image is empty.
    size = sizeOf(layout, style);
    const int w = static_cast<int>(std::ceil(size.width * pixelsPerPoint));
    const int h = static_cast<int>(std::ceil(size.height * pixelsPerPoint));
    if (!layout.ok || w <= 0 || h <= 0) return Image();
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // Colour is white everywhere and alpha stays 0 until glyphs are drawn, so the shape
            // lives in alpha alone.
            p[0] = p[1] = p[2] = 255;
        }

    const float textHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
    float top = 0;
    // Text taller than the image gives a negative top, and the rows outside are clipped below.
    // Bottom-aligned text 60 high in an image of 40 starts at -20.
    if (style.vAlign == TextVAlignment::Center) top = (static_cast<float>(h) - textHeight) / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = static_cast<float>(h) - textHeight;
    const float px = style.fontSize * pixelsPerPoint;
    std::vector<std::uint8_t> coverage;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const Line& line = layout.lines[l];
        float left = 0;
        if (style.hAlign == TextHAlignment::Center) left = (static_cast<float>(w) - line.width) / 2;
        if (style.hAlign == TextHAlignment::Right) left = static_cast<float>(w) - line.width;
        // Rounded to a whole pixel so that all glyphs of the line stand on the same row.
        const float baseline = std::round(top + layout.ascent + layout.lineHeight * static_cast<float>(l));
        for (const Glyph& g : line.glyphs) {
            if (isSpace(g.codepoint)) continue;
            float penX = left + g.x;
            // Splits the pen position into a whole pixel and a fraction: 10.3 places the bitmap
            // from pixel 10 and renders the glyph shifted by 0.3, which keeps the spacing even.
            float whole = std::floor(penX);
            float scale = g.font->scaleForSize(px);
            int x0, y0, x1, y1;
            g.font->glyphBox(g.index, scale, penX - whole, x0, y0, x1, y1);
            int gw = x1 - x0, gh = y1 - y0;
            if (gw <= 0 || gh <= 0) continue;
            coverage.assign(static_cast<std::size_t>(gw) * gh, 0);
            g.font->renderGlyph(g.index, scale, penX - whole, coverage.data(), gw, gh, gw);
            // The box is relative to the pen with y down, so y0 is negative above the baseline:
            // baseline 20 and y0 -12 put the first row at 8.
            const int ox = static_cast<int>(whole) + x0, oy = static_cast<int>(baseline) + y0;
            for (int y = 0; y < gh; ++y) {
                int ty = oy + y;
                if (ty < 0 || ty >= h) continue;
                for (int x = 0; x < gw; ++x) {
                    int tx = ox + x;
                    if (tx < 0 || tx >= w) continue;
                    std::uint8_t& a = image.pixel(tx, ty)[3];
                    // Glyph boxes can overlap, so the larger coverage wins; plain assignment would
                    // let the empty corner of one box erase its neighbour.
                    a = std::max(a, coverage[static_cast<std::size_t>(y) * gw + x]);
                }
            }
        }
    }
    return image;
}

}  // namespace engine
