/*
 * Defines a two-float value type with its arithmetic, and leaves the functions that need roots or
 * exceptions to the source file. The operators are free constexpr functions over copies, and the
 * compound ones are written in terms of the plain ones. Constants such as zero are declared in the
 * struct and defined at the end of the header, because a constexpr object needs its type to be
 * complete. Equality is by distance rather than by bits, which matters to code that compares or
 * looks up vectors.
 */
#pragma once

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // 0 is x, 1 is y; anything else throws std::out_of_range.
    float operator[](int index) const;
    // The reference points into this vector, so writing through it changes x or y, and it must not
    // outlive the vector.
    float& operator[](int index);

    constexpr void Set(float ax, float ay) {
        x = ax;
        y = ay;
    }
    float magnitude() const;
    // Needs no root, so prefer it for comparisons, against a squared limit: within 5 units means
    // at most 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector, or zero when the vector is too short to have a direction.
    Vector2 normalized() const;
    // Changes this vector in place, while normalized() leaves it alone. A vector too short to have
    // a direction becomes zero.
    void Normalize() { *this = normalized(); }
    constexpr void Scale(Vector2 s) {
        x *= s.x;
        y *= s.y;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // t outside 0 to 1 extrapolates: between 0 and 10, t = 1.5 gives 15. Lerp clamps t first and
    // then calls this.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Never passes the target when maxDistanceDelta is zero or more; a negative value moves away
    // from it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Counter-clockwise positive.
    static float SignedAngle(Vector2 from, Vector2 to);
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Only declared here, since its body uses operators that are defined after the struct.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal);
    // The caller keeps currentVelocity from one call to the next and passes it back, usually
    // starting from zero. The default deltaTime is evaluated anew at each call, not once. The
    // default maxSpeed sets no limit.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime());
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
// Multiplies component by component and gives a vector; use Dot for the scalar product.
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(Vector2 a, Vector2 b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
// Zero is not checked for: floating-point division then yields infinities or NaN.
constexpr Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& v, float s) {
    return v = v * s;
}
constexpr Vector2& operator/=(Vector2& v, float s) {
    return v = v / s;
}
// Approximate, as positions are compared in gameplay: closer than 1e-5 counts as equal.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Compares squared lengths, 1e-10 being 1e-5 squared. The relation is not transitive: a may
    // equal b and b equal c while a and c differ, so it does not suit hash keys or sorted lookup.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

// Expects a unit normal, as nothing here divides by its length. Direction (1, -1) off normal (0,
// 1) has dot -1 and gives (1, 1).
constexpr Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
