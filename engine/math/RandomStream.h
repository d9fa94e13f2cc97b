#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One PCG32 generator (64-bit state, XSH-RR output, odd stream increment). Same seed and stream, same draws,
// on every machine. Not thread-safe: each stream belongs to one thread, the main thread for the shared ones.
class RandomStream {
  public:
    RandomStream() { Seed(0, 0); }
    RandomStream(uint64_t seed, uint64_t stream) { Seed(seed, stream); }

    void Seed(uint64_t seed, uint64_t stream);
    uint32_t NextUInt();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t NextBounded(uint32_t bound);

    // Uniform in [a, b): b is never drawn. Returns a when b <= a.
    int Range(int a, int b);
    // Uniform in [a, b], both ends drawn. Returns a when b <= a.
    int RangeInclusive(int a, int b);
    // Uniform in [0, 1], both ends reachable.
    float Value();
    // Uniform between a and b, both ends reachable; a > b is allowed.
    float Range(float a, float b);

    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    Quaternion rotation();

    // The mappings Value and Range(float, float) apply to raw draws, exposed so that their ends can be
    // checked.
    static float UnitFromBits(uint32_t bits);
    static float RangeFromUnit(float a, float b, float unit);

  private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

}  // namespace engine
