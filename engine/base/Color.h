/*
 * Small colour values, compared channel by channel and usable in constant expressions. A colour
 * without alpha turns into one with alpha only when the opacity is given along with it.
 */
#pragma once

#include <cstdint>

namespace engine {

// Colours as bytes 0-255. Opacity is kept apart from colour on nodes, as the game sets them separately.
struct Color3B {
    // White by default, which leaves a texture unchanged if the colour is multiplied into it.
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Joins a colour and an opacity that are held separately: white with 128 gives 255, 255, 255,
    // 128.
    constexpr Color4B(Color3B c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace engine
