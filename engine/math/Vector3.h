/*
 * Defines the three-float vector used for positions, directions and scales, together with its
 * operators and named axes. Simple arithmetic is constexpr and inline, while functions that need
 * roots, arc cosines or exceptions live in the source file. The constants and Reflect are declared
 * inside the struct but defined after the operators, when the type is complete and the operators
 * they need are known. Vector2 converts to it only explicitly, and xy() goes the other way.
 */
#pragma once

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Left-handed, y up, z forward: Cross(right, up) is forward.
struct Vector3 {
    // A default-constructed vector is zero, not uninitialised.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    // Explicit so that a screen point never turns into a world point by accident.
    constexpr explicit Vector3(Vector2 v, float az = 0.0f) : x(v.x), y(v.y), z(az) {}

    // These are constexpr through their definitions at the end of the header, so they can be used
    // in constant expressions and need no storage defined in a source file.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // 0 is x, 1 is y, 2 is z; anything else throws std::out_of_range.
    float operator[](int index) const;
    // Gives write access to the component itself; an index outside 0 to 2 throws before anything
    // is changed.
    float& operator[](int index);

    // Drops z without any projection or scaling.
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr void Set(float ax, float ay, float az) {
        x = ax;
        y = ay;
        z = az;
    }
    float magnitude() const;
    // Compare it with a squared limit to save the root: a radius of 3 is tested against 9.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector, or zero when the vector is too short to have a direction.
    Vector3 normalized() const;
    // The in-place form. The static overload below takes a vector and returns the result instead,
    // so its return value must be used.
    void Normalize() { *this = normalized(); }
    constexpr void Scale(Vector3 s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b flips the result. Its length is |a||b| times the sine of the
    // angle, so parallel vectors give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // Exact at t = 0, where the added part vanishes. Outside 0 to 1 it continues along the line,
    // so t = -1 lies as far before a as b lies after it.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves in a straight line by at most maxDistanceDelta, and returns target exactly once it is
    // within reach, so loops that wait for arrival do end given a sufficiently large positive
    // step.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // There is no operator for the product of two vectors here, unlike Vector2; this is the
    // component-wise one.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Taking Min and Max over a set of points gives the two corners of their axis-aligned bounding
    // box. Start from positiveInfinity for Min and negativeInfinity for Max, so that the first
    // point always replaces the start value.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, positive when Cross(from, to) points along axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // The part of v along onNormal, which may have any length; a near-zero onNormal gives zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // What remains of v after Project is taken away, so the two results add up to v.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Eases towards target over roughly smoothTime without passing it. currentVelocity is both
    // read and written: keep one variable per smoothed value and do not share it. The default
    // deltaTime is read at each call.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime());
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
// A zero divisor is not checked for and yields infinities or NaN.
constexpr Vector3 operator/(Vector3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
constexpr Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
constexpr Vector3& operator*=(Vector3& v, float s) {
    return v = v * s;
}
constexpr Vector3& operator/=(Vector3& v, float s) {
    return v = v / s;
}
// Approximate, as positions are compared in gameplay: closer than 1e-5 counts as equal.
constexpr bool operator==(Vector3 a, Vector3 b) {
    // The test is on distance, not per component: a difference of 0.000008 on two axes gives
    // 1.28e-10 and counts as unequal, though on one axis alone it gives 6.4e-11 and counts as
    // equal.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

// Flips the part along normal and keeps the rest, which holds only for a unit normal: (1, -1, 0)
// off (0, 1, 0) gives (1, 1, 0).
constexpr Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace engine
