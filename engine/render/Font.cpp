/*
 * Keeps a whole font file in memory and answers questions about one face in it through
 * stb_truetype. A face comes only from load, which returns it once the parser has accepted the
 * data. The parser state points into the file bytes instead of copying them, so those bytes must
 * stay unchanged for as long as the face lives.
 */
#include "engine/render/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

// Defined here, like the destructor, because the header only forward-declares stbtt_fontinfo and
// unique_ptr needs the full type.
Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, const std::string& family) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::unique_ptr<Font> font(new Font);
    font->path_ = path;
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = font->data_.data();
    // stb_truetype is given no length, so a file too short for its header is turned away before
    // the parser reads it.
    if (font->data_.size() < 12 || stbtt_GetNumberOfFonts(data) <= 0) return nullptr;
    int offset = -1;
    if (!family.empty()) offset = stbtt_FindMatchingFont(data, family.c_str(), STBTT_MACSTYLE_DONTCARE);
    // A family that is not found leaves -1 and falls back to the first face.
    if (offset < 0) offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(font->info_.get(), data, offset)) return nullptr;
    return font;
}

int Font::glyphIndex(std::uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
}

bool Font::hasGlyph(std::uint32_t codepoint) const {
    // Index 0 is the glyph a font shows for missing characters.
    return glyphIndex(codepoint) != 0;
}

float Font::scaleForSize(float size) const {
    return stbtt_ScaleForPixelHeight(info_.get(), size);
}

void Font::verticalMetrics(int& ascent, int& descent, int& lineGap) const {
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
}

int Font::advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    return advance;
}

int Font::kerning(int glyph, int nextGlyph) const {
    return stbtt_GetGlyphKernAdvance(info_.get(), glyph, nextGlyph);
}

void Font::glyphBox(int glyph, float scale, float shiftX, int& x0, int& y0, int& x1, int& y1) const {
    // The box fits the bitmap only if renderGlyph then gets the same scale and shift.
    stbtt_GetGlyphBitmapBoxSubpixel(info_.get(), glyph, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
}

void Font::renderGlyph(int glyph, float scale, float shiftX, std::uint8_t* out, int width, int height,
                       int stride) const {
    stbtt_MakeGlyphBitmapSubpixel(info_.get(), out, width, height, stride, scale, scale, shiftX, 0, glyph);
}

}  // namespace engine
