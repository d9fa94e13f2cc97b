#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/specials/EspecialComum.h"

// A shock wave at the car that clears the road, L times.
class Especial7 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::ParticleSystem> particulas;

    void OnEnable() override;
    void OnDisable() override;

    void Dispara();
    void Destroi();
    void Reseta();
    void TocaSom();
};
