/*
 * Takes 8-bit rows from a canvas and has stb_image_write compress them in memory, while a callback
 * gathers the encoded bytes into the string that is returned.
 */
#include "tools/artgen/canvas/ImageEncoder.h"

#include <stb/stb_image_write.h>

#include <algorithm>

namespace artgen {

namespace {

// The encoder may hand over an image in several pieces, so each is added at the end of the string
// `context` points to.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

std::string ImageEncoder::png(const Canvas& canvas) {
    std::vector<uint8_t> pixels = canvas.rgba8();
    std::string out;
    stbi_write_png_to_func(append, &out, canvas.width(), canvas.height(), 4, pixels.data(),
                           canvas.width() * 4);
    return out;
}

std::string ImageEncoder::jpeg(const Canvas& canvas, int quality, Color backdrop) {
    std::vector<uint8_t> pixels = canvas.rgb8(backdrop);
    std::string out;
    stbi_write_jpg_to_func(append, &out, canvas.width(), canvas.height(), 3, pixels.data(),
                           std::clamp(quality, 1, 100));
    return out;
}

}  // namespace artgen
