#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

// One TrueType or OpenType face read from a file (a face of a collection by family name).
class Font {
public:
    // Null when the file cannot be read or holds no usable face.
    static std::unique_ptr<Font> load(const std::string& path, const std::string& family = "");
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    bool hasGlyph(std::uint32_t codepoint) const;
    int glyphIndex(std::uint32_t codepoint) const;
    // Scale from font units to pixels for a font size (the height from descender to ascender).
    float scaleForSize(float size) const;
    // Ascent (positive), descent (negative) and line gap in font units.
    void verticalMetrics(int& ascent, int& descent, int& lineGap) const;
    int advance(int glyph) const;
    int kerning(int glyph, int nextGlyph) const;
    // Coverage of one glyph: box relative to the pen on the baseline (y down), 8-bit alpha.
    void glyphBox(int glyph, float scale, float shiftX, int& x0, int& y0, int& x1, int& y1) const;
    void renderGlyph(int glyph, float scale, float shiftX, std::uint8_t* out, int width, int height,
                     int stride) const;

private:
    Font();
    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace engine
