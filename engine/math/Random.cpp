#include "engine/math/Random.h"

namespace engine {

// Until --seed is applied, the streams behave as if seeded with 0.
RandomStream& Random::Gameplay() {
    static RandomStream stream(0, kGameplayStream);
    return stream;
}

RandomStream& Random::Cosmetic() {
    static RandomStream stream(0, kCosmeticStream);
    return stream;
}

RandomStream& Random::Services() {
    static RandomStream stream(0, kServicesStream);
    return stream;
}

void Random::SeedAll(uint64_t seed) {
    Gameplay().Seed(seed, kGameplayStream);
    Cosmetic().Seed(seed, kCosmeticStream);
    Services().Seed(seed, kServicesStream);
}

}  // namespace engine
