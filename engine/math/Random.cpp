/*
 * Keeps the gameplay, cosmetic and services streams in one Streams object obtained through
 * EngineState; the accessors hand out references into it, and SeedAll reseeds through them.
 */
#include "engine/math/Random.h"

#include "engine/core/EngineState.h"

namespace engine {
namespace {

// Until --seed is applied, the streams behave as if seeded with 0.
struct Streams {
    static constexpr std::string_view kStateName = "random";
    RandomStream gameplay{0, Random::kGameplayStream};
    RandomStream cosmetic{0, Random::kCosmeticStream};
    RandomStream services{0, Random::kServicesStream};
};

}  // namespace

RandomStream& Random::Gameplay() {
    return EngineState<Streams>::Get().gameplay;
}

RandomStream& Random::Cosmetic() {
    return EngineState<Streams>::Get().cosmetic;
}

RandomStream& Random::Services() {
    return EngineState<Streams>::Get().services;
}

// All three get the same seed; the stream id is what sets them apart.
void Random::SeedAll(uint64_t seed) {
    Gameplay().Seed(seed, kGameplayStream);
    Cosmetic().Seed(seed, kCosmeticStream);
    Services().Seed(seed, kServicesStream);
}

}  // namespace engine
