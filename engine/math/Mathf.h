#pragma once

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace engine {

// Scalar helpers with the semantics gameplay code was tuned against. Angles are in degrees unless a name says
// otherwise.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive float; "is this non-zero" checks compare against it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    // Saturates: Abs(INT_MIN) is INT_MAX rather than overflowing.
    static constexpr int Abs(int value) {
        return value >= 0
                   ? value
                   : (value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
    }
    static float Abs(float value) { return std::fabs(value); }
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value sits between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float SmoothStep(float from, float to, float t);
    static float MoveTowards(float current, float target, float maxDelta);

    // t wrapped into [0, length].
    static float Repeat(float t, float length);
    // t bounced between 0 and length.
    static float PingPong(float t, float length);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Critically damped spring towards target. currentVelocity is carried between calls by the caller.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::deltaTime());

    // True when a and b differ by less than a relative tolerance (or a few ulps around zero).
    static bool Approximately(float a, float b);

    // Round half to even, as the rest of the game rounds: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static double RoundHalfEven(double value);
    static float Round(float value) { return static_cast<float>(RoundHalfEven(value)); }
    // The int conversions saturate at the int range and give 0 for NaN instead of undefined behaviour.
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    static int SaturatingToInt(double value);
};

}  // namespace engine
