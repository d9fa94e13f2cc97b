/*
 * Implements indexing, length and clamped interpolation for the four-float vector. All four
 * components take part equally, w included, so none of this performs a perspective divide.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <stdexcept>

namespace engine {

float Vector4::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index");
    }
}

// Returns a reference so that matrix-style code can write components by index; a wrong index
// throws instead of touching neighbouring memory.
float& Vector4::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index");
    }
}

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    float m = magnitude();
    // Dividing by a length near zero would blow the components up, so 1e-5 and below gives zero.
    return m > 1e-5f ? *this / m : zero;
}

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    // Clamping first keeps the result between a and b on each component, up to rounding.
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

}  // namespace engine
