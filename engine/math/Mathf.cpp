/*
 * Scalar maths for easing, wrapping, angles, damping and rounding. The angle functions build on
 * Repeat: DeltaAngle makes the wrapped difference signed, and LerpAngle and MoveTowardsAngle add
 * it to the starting angle, so results can lie outside 0..360. The int conversions round in double
 * and finish in SaturatingToInt.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot. A negative maxDelta never passes this test
    // and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    // Floor wraps negatives upward: -30 with length 360 gives 330. The clamp catches rounding
    // error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 5 stays 5 after wrapping over 6, then folds back to 3 - 2 = 1.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to take the short way: 350 towards 10 by 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A paused frame moves nothing; dividing by it below would poison the velocity with NaN.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps the division below away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap polynomial fit of exp(-x), good for the x values a frame produces.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Kept because target is shifted below when maxSpeed limits the change, while the overshoot
    // check needs the real one.
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    float scale = Max(std::fabs(a), std::fabs(b));
    // The absolute floor lets two zeros compare equal, since the test is strict.
    return std::fabs(b - a) < Max(1e-6f * scale, Epsilon * 8.0f);
}

double Mathf::RoundHalfEven(double value) {
    // NaN and infinities pass through for SaturatingToInt to settle.
    if (!std::isfinite(value)) return value;
    // Work on the magnitude so that value - floor(value) is exact on both sides of zero.
    double magnitude = std::fabs(value);
    double whole = std::floor(magnitude);
    double fraction = magnitude - whole;
    double rounded = whole;
    // A tie moves up only from an odd whole: 3.5 becomes 4, 2.5 stays at 2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    return std::copysign(rounded, value);
}

int Mathf::SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int Mathf::RoundToInt(float value) {
    return SaturatingToInt(RoundHalfEven(value));
}
int Mathf::FloorToInt(float value) {
    return SaturatingToInt(std::floor(static_cast<double>(value)));
}
int Mathf::CeilToInt(float value) {
    return SaturatingToInt(std::ceil(static_cast<double>(value)));
}

}  // namespace engine
