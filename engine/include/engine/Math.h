/*
 * Gives points, colours and rectangles value semantics: operators return new values, and only the
 * compound assignments of Vector2 change their object. Interpolation is built from the types' own
 * add, subtract and scale operators, so a change to one of those changes the blends too. Nothing
 * here clamps, normalises or rejects a value; ranges are the caller's to keep. There is no shared
 * state and no required call order, and everything but the square-root length and distance can be
 * evaluated at compile time.
 */
#pragma once
// Small value types shared by the engine and the game: points, colours, rectangles.

#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Goes through the binary operator, so the arithmetic is written once; the assignment yields
    // *this, which lets calls chain.
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison of each float with no tolerance: results that differ only by rounding are
    // unequal, and a NaN is unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, t = 0.25 gives 2.5 and t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Not constexpr because std::sqrt is not guaranteed to be usable in constant expressions.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

// A free function because the left operand is a float, which cannot have a member operator.
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 never turns into a Vector3 unnoticed; z becomes 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    constexpr Vector2 XY() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

/// RGBA colour with float channels in [0, 1].
struct Color {
    // The defaults make opaque white, not transparent black.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 8-bit channels, as designers write colours (0xRRGGBB plus alpha).
    static constexpr Color FromRgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
        // Each shift brings one channel to the low byte and the mask drops the rest: 0xFF8000
        // gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits above the low 24 are
        // ignored, so alpha comes only from its own parameter.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Channels may go negative here; interpolation relies on that when a channel falls from x to
    // y.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    /// Unclamped, so that an overshooting easing curve overshoots the colour too.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};

/// Axis-aligned rectangle: x, y is the minimum corner (y grows upwards in UI space).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    // Derived from the corner and the size, so changing x moves the whole rectangle and keeps its
    // width.
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on the shared edge of two touching rectangles
        // is in both. A zero-size rectangle still contains its corner; one with a negative width
        // or height contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;

    /// The smallest rectangle holding the four corners (e.g. of a rotated rectangle).
    static constexpr Rect BoundsOf(const Vector2 (&corners)[4]) {
        // Starting from a real corner rather than from 0 keeps the origin out of bounds that do
        // not reach it.
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = corners[i].x < x0 ? corners[i].x : x0;
            x1 = corners[i].x > x1 ? corners[i].x : x1;
            y0 = corners[i].y < y0 ? corners[i].y : y0;
            y1 = corners[i].y > y1 ? corners[i].y : y1;
        }
        // Turns the extremes into corner and size: (0,0), (-1,1), (0,2), (1,1) give x from -1 to 1
        // and y from 0 to 2, hence {-1, 0, 2, 2}.
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace Engine
