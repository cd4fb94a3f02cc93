#pragma once

namespace engine {

// Three floats; nodes use it for their rotation around the x, y and z axes, in degrees.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr Vec3 operator+(const Vec3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(const Vec3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr bool operator==(const Vec3& other) const { return x == other.x && y == other.y && z == other.z; }
    constexpr bool operator!=(const Vec3& other) const { return !(*this == other); }

    static const Vec3 ZERO;
};

inline constexpr Vec3 Vec3::ZERO{0, 0, 0};

} // namespace engine
