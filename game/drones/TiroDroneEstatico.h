#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ControlaObjetos;
class ControleFases;

// The damage area of drones 5 and 9: while enemies stay inside, one hit lands every 60 (kind 5) or 20 (kind
// 9) stay calls, the count shared by everything inside.
class TiroDroneEstatico : public engine::Behaviour {
  public:
    engine::Ref<ControleFases> fase;
    engine::Ref<ControlaObjetos> objetos;
    int32_t dano = 1;
    int32_t intervalo = 0;
    int32_t qualTiro = 5;  // scene: 5 or 9
    int32_t nivel = 0;
    engine::Ref<engine::Transform> trans;

    // The level when the run scene was opened on its own.
    static constexpr int32_t kNivelSemJogo = 5;

    TiroDroneEstatico();
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    int32_t Periodo() const { return qualTiro == 9 ? 20 : 60; }

  private:
    void PegaLinks();
    bool ligado_ = false;
};
