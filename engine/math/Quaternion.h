#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation. Left-handed, y up, z forward; Euler angles are degrees applied z first, then x, then y, so that
// a positive y turns forward towards right and a positive x tips forward downwards.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Default is the identity, so a rotation left unset does nothing.
    constexpr Quaternion() = default;
    constexpr Quaternion(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

    static const Quaternion identity;

    // 0..3 are x, y, z, w; anything else throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Each angle in [0, 360); x is read in [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees) { *this = Euler(degrees); }

    // Rotation of angle degrees about axis; the identity when the axis is zero.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // Shortest rotation taking the direction from to the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Rotation whose forward is forward and whose up is as close to upwards as it can be. The identity for a
    // zero forward; when upwards is parallel to forward, the shortest turn from forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // Rotation taking right, up and forward (an orthonormal, left-handed basis) to the given axes.
    static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward);

    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    // Normalised linear blend along the shorter arc.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Constant-speed blend along the shorter arc.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Unit length, or the identity for a (near) zero quaternion.
    static Quaternion Normalize(Quaternion q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }
};

// a * b rotates by b first, then by a. Inline, as the rotation of a point: every moving object asks for them
// every frame.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}
// Same rotation within float noise (and same sign: q and -q compare unequal).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
