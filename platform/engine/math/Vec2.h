#pragma once

#include <cmath>

namespace engine {

// A point or a direction in 2-D, y up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // Division by zero gives infinities, as float division does.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(const Vec2& other) { return *this = *this + other; }
    Vec2& operator-=(const Vec2& other) { return *this = *this - other; }
    Vec2& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Vec2& other) const { return !(*this == other); }

    constexpr float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // The z of the 3-D cross product: positive when `other` turns anticlockwise from this.
    constexpr float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    float length() const { return std::sqrt(lengthSquared()); }
    constexpr float lengthSquared() const { return dot(*this); }
    float distance(const Vec2& other) const { return (other - *this).length(); }
    constexpr float distanceSquared(const Vec2& other) const { return (other - *this).lengthSquared(); }
    // Scales to length 1; the zero vector stays zero.
    void normalize() { *this = getNormalized(); }
    Vec2 getNormalized() const {
        const float size = length();
        return size > 0 ? *this / size : Vec2();
    }
    // Anticlockwise angle from the x axis, in radians.
    float getAngle() const { return std::atan2(y, x); }
    // Rotated anticlockwise by `radians` around the origin.
    Vec2 rotateByAngle(float radians) const {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // `this` + (`to` - `this`) * `alpha`.
    constexpr Vec2 lerp(const Vec2& to, float alpha) const { return *this + (to - *this) * alpha; }
    bool fuzzyEquals(const Vec2& other, float variance) const {
        return std::fabs(x - other.x) <= variance && std::fabs(y - other.y) <= variance;
    }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    // Anchor points, as fractions of a content size.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

constexpr Vec2 operator*(float factor, const Vec2& v) { return v * factor; }

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ONE{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};

} // namespace engine
