/*
 * Holds RGBA pixels and moves them between encoded files and memory with stb_image. Decoding first
 * reads the declared size and checks it against a limit shared by all images, so an oversized
 * picture is refused before its pixels are allocated. The remaining operations change the pixels
 * in place.
 */
#include "engine/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {

namespace {
int g_maxSide = Image::kDefaultMaxSide;

bool withinMaxSide(int width, int height, std::string& error) {
    // Each side is checked alone and the limit itself is allowed: at 4096, an image of 4096 x 4096
    // passes and one of 4097 x 1 does not.
    if (width <= g_maxSide && height <= g_maxSide) return true;
    error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels, larger than the largest texture (" + std::to_string(g_maxSide) + " x " +
            std::to_string(g_maxSide) + "); not decoded";
    return false;
}
}  // namespace

void Image::setMaxSide(int pixels) {
    g_maxSide = std::max(1, pixels);
}

int Image::maxSide() {
    return g_maxSide;
}

// Negative sides become 0, and the pixels start as transparent black. The pixel count uses the
// clamped members, which works because they are declared before pixels_.
Image::Image(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

bool Image::decode(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (!bytes || size == 0) {
        error = "empty file";
        return false;
    }
    // stb_image takes the length as an int, so a larger size could not be passed on intact.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    if (!readSize(bytes, size, w, h, error)) return false;
    // The last argument asks for four channels whatever the file holds, which the buffer size
    // below relies on. The members change only after success, so a failed decode keeps the old
    // picture.
    stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "not an image";
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    return true;
}

bool Image::readSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                     std::string& error) {
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        error = size == 0 ? "empty file" : "file too large";
        return false;
    }
    int channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) || width <= 0 ||
        height <= 0) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "not an image";
        return false;
    }
    return withinMaxSide(width, height, error);
}

bool Image::savePng(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

// Call once per image: a second pass would multiply by alpha again and darken translucent pixels.
// Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where plain
// division gives 100.
void Image::premultiplyAlpha() {
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        unsigned a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c)
            pixels_[i + c] = static_cast<std::uint8_t>((pixels_[i + c] * a + 127) / 255);
    }
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 then 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = pixels_.data() + y * row;
        std::uint8_t* b = pixels_.data() + (height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace engine
