#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemy/ArmaQueMira.h"

// A sub-boss turret: aims at the player and fires bursts of three slow bullets while its body is visible.
class ArmaSubChefe : public ArmaQueMira {
  public:
    engine::Ref<engine::Transform> tiro;  // the muzzle

    static constexpr float kIntervalo = 0.125f;
    static constexpr float kPausa = 1.0f;

    void Start() override;
    void FixedUpdate() override;
};
