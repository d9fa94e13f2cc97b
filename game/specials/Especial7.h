#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/specials/EspecialComum.h"

// A shock wave at the car that clears the road, L times.
class Especial7 : public EspecialComum {
  public:
    engine::Ref<engine::ParticleSystem> particulas;

    Especial7();
    void OnEnable() override;
    void OnDisable() override;

    void Dispara();
    void Destroi();
    void Reseta();
    void TocaSom();
};
