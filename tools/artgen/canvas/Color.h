#pragma once

#include <cstdint>

namespace artgen {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float cr, float cg, float cb, float ca = 1) : r(cr), g(cg), b(cb), a(ca) {}

    // 0xRRGGBB, fully opaque.
    static constexpr Color hex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    static constexpr Color white(float alpha = 1) { return {1, 1, 1, alpha}; }
    static constexpr Color black(float alpha = 1) { return {0, 0, 0, alpha}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Straight mix of the four channels: t = 0 gives this colour, 1 gives `o`.
    constexpr Color mix(Color o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Towards white (t > 0) or black (t < 0), alpha kept.
    constexpr Color shade(float t) const {
        Color to = t >= 0 ? white(a) : black(a);
        return mix(to, t >= 0 ? t : -t);
    }
};

}  // namespace artgen
