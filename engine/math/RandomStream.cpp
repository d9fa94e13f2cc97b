#include "engine/math/RandomStream.h"

#include <cmath>

namespace engine {

void RandomStream::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t RandomStream::NextUInt() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((0u - rot) & 31u));
}

uint32_t RandomStream::NextBounded(uint32_t bound) {
    if (bound == 0) return 0;
    // Draws below 2^32 mod bound would make the low results more likely; drop them.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = NextUInt();
        if (r >= threshold) return r % bound;
    }
}

int RandomStream::Range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(NextBounded(span)));
}

int RandomStream::RangeInclusive(int a, int b) {
    if (b <= a) return a;
    int64_t span = static_cast<int64_t>(b) - a + 1;
    uint32_t offset = span > UINT32_MAX ? NextUInt() : NextBounded(static_cast<uint32_t>(span));
    return static_cast<int>(a + static_cast<int64_t>(offset));
}

float RandomStream::UnitFromBits(uint32_t bits) {
    // Divide by the largest draw, not 2^32, so that 1 is reachable.
    return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
}

float RandomStream::RangeFromUnit(float a, float b, float unit) {
    // Weighted form so that unit 0 gives a and unit 1 gives b exactly; rounding may not step outside either.
    float v = a * (1.0f - unit) + b * unit;
    float lo = a < b ? a : b;
    float hi = a < b ? b : a;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float RandomStream::Value() {
    return UnitFromBits(NextUInt());
}

float RandomStream::Range(float a, float b) {
    return RangeFromUnit(a, b, Value());
}

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        float s = p.sqrMagnitude();
        // Too short a vector has no reliable direction.
        if (s <= 1.0f && s > 1e-6f) return p / std::sqrt(s);
    }
}

Quaternion RandomStream::rotation() {
    // Shoemake's method: three uniforms give a uniform point on the unit 3-sphere.
    double u1 = Value(), u2 = Value(), u3 = Value();
    constexpr double kTwoPi = 6.283185307179586476925;
    double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return Quaternion::Normalize(
        {static_cast<float>(a * std::sin(kTwoPi * u2)), static_cast<float>(a * std::cos(kTwoPi * u2)),
         static_cast<float>(b * std::sin(kTwoPi * u3)), static_cast<float>(b * std::cos(kTwoPi * u3))});
}

}  // namespace engine
