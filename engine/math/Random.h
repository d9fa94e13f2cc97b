#pragma once

#include <cstdint>

#include "engine/math/RandomStream.h"

namespace engine {

// The process's random streams. Gameplay draws (spawns, rewards, anything that changes a run), cosmetic
// draws (shakes, spins, scorch marks) and the services' draws (the order of the notification reminders) are
// separate, so that turning visuals off or leaving the game never shifts gameplay. Main thread only.
class Random {
  public:
    static constexpr uint64_t kGameplayStream = 1;
    static constexpr uint64_t kCosmeticStream = 2;
    static constexpr uint64_t kServicesStream = 3;

    static RandomStream& Gameplay();
    static RandomStream& Cosmetic();
    static RandomStream& Services();
    // Seeds every stream from one seed (the command line's --seed), each on its own stream id.
    static void SeedAll(uint64_t seed);

    // Shorthands drawing from Gameplay.
    static int Range(int a, int b) { return Gameplay().Range(a, b); }
    static int RangeInclusive(int a, int b) { return Gameplay().RangeInclusive(a, b); }
    static float Range(float a, float b) { return Gameplay().Range(a, b); }
    static float value() { return Gameplay().Value(); }
    static Vector3 insideUnitSphere() { return Gameplay().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return Gameplay().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return Gameplay().onUnitSphere(); }
    static Quaternion rotation() { return Gameplay().rotation(); }
};

}  // namespace engine
