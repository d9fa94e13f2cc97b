/*
 * Defines a four-float value type with its operators, for homogeneous coordinates and matrix work.
 * It mirrors the smaller vectors, including approximate equality and constants that are defined
 * once the type is complete. The fourth component gets no special treatment in the arithmetic, so
 * callers decide what w means and when to divide by it.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Homogeneous points and clip-space coordinates; also matrix columns and rows.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    // With the default w of 0 a matrix's translation has no effect on the vector, as suits a
    // direction; pass 1 for a point.
    constexpr explicit Vector4(Vector3 v, float aw = 0.0f) : x(v.x), y(v.y), z(v.z), w(aw) {}

    static const Vector4 zero;
    static const Vector4 one;

    // 0..3 are x, y, z, w; anything else throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    // Drops w without dividing by it, so a clip-space position needs x, y and z divided by w
    // separately.
    constexpr Vector3 xyz() const { return {x, y, z}; }
    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Scales to unit length over all four components, or gives zero for a length of 1e-5 or less.
    Vector4 normalized() const;

    // Against a plane stored as (normal, offset), a point with w = 1 gives normal · point +
    // offset.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, Vector4 v) {
    return v * s;
}
constexpr Vector4 operator/(Vector4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
constexpr bool operator==(Vector4 a, Vector4 b) {
    // Equal when the four-dimensional distance is below 1e-5, so a difference in w alone can make
    // two vectors unequal.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
