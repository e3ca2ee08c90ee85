/*
 * Small value type for the geometry, with arithmetic by component that returns new vectors. Angles
 * are in radians from the +x axis and grow clockwise on screen because y points down.
 */
#pragma once

#include <cmath>

namespace artgen {

// A point or a direction on a canvas, in pixels, y down.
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
    // Multiplies component by component, which scales each axis separately; for a scalar product
    // use dot.
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies clockwise of this vector on screen: (1, 0) cross (0, 1) is 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float length() const { return std::sqrt(x * x + y * y); }
    Vec2 normalized() const {
        float l = length();
        // A zero vector has no direction and stays zero instead of dividing into NaN.
        return l > 0 ? *this / l : Vec2{};
    }
    // Turned by `radians`, clockwise on screen (y down).
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    static Vec2 polar(float radius, float radians) {
        return {radius * std::cos(radians), radius * std::sin(radians)};
    }
};

constexpr float kPi = 3.14159265358979323846f;
// Takes degrees and returns radians: 180 gives kPi.
inline float degrees(float deg) {
    return deg * kPi / 180.0f;
}

}  // namespace artgen
