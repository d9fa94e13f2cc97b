#include "engine/math/Random.h"

namespace engine {

// Until --seed is applied, both streams behave as if seeded with 0.
RandomStream& Random::Gameplay() {
    static RandomStream stream(0, kGameplayStream);
    return stream;
}

RandomStream& Random::Cosmetic() {
    static RandomStream stream(0, kCosmeticStream);
    return stream;
}

void Random::SeedAll(uint64_t seed) {
    Gameplay().Seed(seed, kGameplayStream);
    Cosmetic().Seed(seed, kCosmeticStream);
}

}  // namespace engine
