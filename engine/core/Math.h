/*
 * Small value types for vectors, colours and rectangles, plus a few scalar helpers, all
 * header-only. Angles go in as degrees and turn into radians only at the trigonometric calls. The
 * == operators compare components exactly, so values that differ by a rounding error are not
 * equal.
 */
#pragma once

#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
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
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Rotates by an angle in degrees, counter-clockwise.
    Vec2 Rotated(float degrees) const {
        // With degrees = 90, c is about 0 and s is 1, so (1, 0) turns into (0, 1).
        float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
        return {x * c - y * s, x * s + y * c};
    }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is wanted and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
};

// Colour with components in 0..1.
struct Color {
    // A colour left unset is opaque white, which changes nothing when multiplied.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Rect&) const = default;
    constexpr bool Contains(Vec2 p) const {
        // All four edges count as inside: a rectangle at (0, 0) of size 2 by 1 contains (2, 1).
        // With a negative width or height it contains no point.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

inline float Lerp(float a, float b, float t) {
    // t is not limited to 0..1: Lerp(10, 20, 1.5) gives 25.
    return a + (b - a) * t;
}
inline float Clamp(float v, float lo, float hi) {
    // A NaN fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

} // namespace eng
