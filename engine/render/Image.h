#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: RGBA, 8 bits a channel, the top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    // Decodes PNG or JPEG bytes (stb_image); false with a reason in `error` when they cannot be read
    // or declare a side longer than the largest texture (checked before anything is decoded).
    bool decode(const std::uint8_t* bytes, std::size_t size, std::string& error);
    // Reads only the size from PNG or JPEG bytes; false with a reason when they are not an image
    // or are larger than the largest texture.
    static bool readSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                         std::string& error);
    // The longest side an image may have: the largest texture the renderer takes (a renderer
    // lowers it when its device takes less). The game's own pictures are well below it.
    static constexpr int kDefaultMaxSide = 4096;
    static void setMaxSide(int pixels);
    static int maxSide();
    // Writes a PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Hands the pixels over, leaving the image empty.
    std::vector<std::uint8_t> takePixels() {
        width_ = height_ = 0;
        return std::move(pixels_);
    }
    std::uint8_t* pixel(int x, int y) {
        return pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    }
    const std::uint8_t* pixel(int x, int y) const {
        return pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    }

    // Multiplies colour by alpha, the form the renderer blends in.
    void premultiplyAlpha();
    // Turns the rows upside down (GL reads the bottom row first).
    void flipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
