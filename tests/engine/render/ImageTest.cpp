// Pictures are checked against the largest texture before anything is decoded.
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Image;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A few bytes of PNG that declare a size and hold no real pixels.
std::vector<std::uint8_t> pngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put32(png, 13);
    for (char c : std::string("IHDR")) png.push_back(static_cast<std::uint8_t>(c));
    put32(png, width);
    put32(png, height);
    for (std::uint8_t b : {8, 6, 0, 0, 0}) png.push_back(b);
    put32(png, 0);  // no checksum: the size is read before anything is checked
    png.resize(png.size() + 48 * 1024, 0);
    return png;
}

TEST(Image, ASizeBeyondTheLargestTextureIsRefusedBeforeDecoding) {
    // 8000 x 8000 would take 256 MB decoded; 20000 x 20000 is beyond what the decoder takes at all.
    const std::vector<std::uint8_t> large = pngDeclaring(8000, 8000);
    Image image;
    std::string error;
    EXPECT_FALSE(image.decode(large.data(), large.size(), error));
    EXPECT_NE(error.find("8000 x 8000 pixels, larger than the largest texture (4096 x 4096)"),
              std::string::npos)
        << error;
    EXPECT_TRUE(image.empty());
    int w = 0, h = 0;
    EXPECT_FALSE(Image::readSize(large.data(), large.size(), w, h, error));
    const std::vector<std::uint8_t> huge = pngDeclaring(20000, 20000);
    EXPECT_FALSE(image.decode(huge.data(), huge.size(), error));

    // A renderer that takes smaller textures lowers the limit.
    Image::setMaxSide(64);
    const std::vector<std::uint8_t> tall = pngDeclaring(10, 65);
    EXPECT_FALSE(Image::readSize(tall.data(), tall.size(), w, h, error));
    const std::vector<std::uint8_t> fits = pngDeclaring(64, 64);
    EXPECT_TRUE(Image::readSize(fits.data(), fits.size(), w, h, error)) << error;
    Image::setMaxSide(Image::kDefaultMaxSide);
}

}  // namespace
