/*
 * Two-component arithmetic on floats, returned by value and usable in constant expressions except
 * for length() and distance(), which need std::sqrt, and the in-place += and -=.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or vector in points; y grows upwards, the origin is the bottom-left corner.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, with no tolerance, so two results that differ only by rounding are
    // unequal; a vector holding NaN is not even equal to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Length of the difference: (4, 6) to (1, 2) gives (3, 4), so 5.
    float distance(Vec2 o) const { return (*this - o).length(); }
};

using Point = Vec2;

}  // namespace engine
