/*
 * Implements the three-float vector's length, angle, projection and smoothing functions. Most of
 * them rest on sqrMagnitude and Dot, and they handle vectors without a usable direction
 * explicitly, returning zero or the input instead of dividing by nothing. Angles are in degrees.
 * No state is kept between calls, so SmoothDamp relies on the caller to hold the velocity.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <stdexcept>

namespace engine {

float Vector3::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Invalid Vector3 index");
    }
}

float& Vector3::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Invalid Vector3 index");
    }
}

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    // Lengths of 1e-5 or less give zero, so callers that need a direction must be ready for a zero
    // result.
    return m > 1e-5f ? *this / m : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqrDistance = delta.sqrMagnitude();
    // Arrival is tested on squares to avoid a root. The step must be non-negative for that test,
    // because squaring would hide its sign and a step of -5 would look like one of 5.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    // Within the limit v comes back untouched. With an infinite maxLength the comparison is never
    // true, which is how SmoothDamp runs without a speed limit.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Guards the division when either vector is zero or both are extremely short.
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product is perpendicular to both vectors, so its side of axis decides the sign.
    // Parallel or opposite vectors give zero and count as positive. Only the sign depends on axis;
    // the size is the full angle between the vectors.
    float sign = Dot(axis, Cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be unit length: (2, 3, 0) onto (0, 2,
    // 0) gives 6 / 4 = 1.5, hence (0, 3, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // Removes the part along the normal: (2, 3, 0) with normal (0, 2, 0) leaves (2, 0, 0). A zero
    // normal projects to zero, so v is returned unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN is caught along with zero and negative steps.
    // currentVelocity stays as it was, so a paused frame does not disturb the motion.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 originalTarget = target;
    target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    // Uses temp from the old velocity, so temp must be computed before this line overwrites it.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Stop at the target rather than pass it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
