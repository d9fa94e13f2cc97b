#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

// The road's calls into an enemy body, in one place: the lane a traffic car was given, the all-at-once
// clearing, the jet skis of the hovercraft, and hits from barriers and obstacles.
struct TrafegoInimigo {
    // Writes the lane (0-4) into the car's enemy component.
    static void PoePista(engine::GameObject& carro, int32_t pista);
    // Destroyed as a kill with its sound, as part of clearing all traffic; false when the object has no
    // enemy component.
    static bool Explode(engine::GameObject& carro);
    static void Jetski(engine::GameObject& carro, bool poe);
    // The object (or a parent) is the body of a boss, pre-boss or sub-boss.
    static bool EhChefe(engine::GameObject& corpo);
    // A road hazard ran into an enemy: destroyed as a kill without the all-at-once bookkeeping.
    static void Atropela(engine::GameObject& corpo);
};
