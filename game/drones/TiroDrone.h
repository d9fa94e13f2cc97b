#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TweenScale.h"

class ControlaObjetos;
class ControleFases;

// The pooled shot of drones 1, 2, 3 and 6. Kind 3 freezes what it hits.
class TiroDrone : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<engine::ui::TweenScale> tween;  // scene, may be absent
    int32_t dano = 10;
    float velocidade = 12.0f;
    engine::Ref<engine::Transform> trans;
    bool move = true;
    int32_t qualTiro = 1;  // scene: the drone kind, 1, 2, 3 or 6
    int32_t nivel = 0;
    engine::Ref<engine::TrailRenderer> trail;  // scene, may be absent

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Destroi();

    // dano + fator × (dano + 2 × nivel) / 100, integer arithmetic.
    static int32_t DanoFinal(int32_t dano, int32_t fator, int32_t nivel);
    // Freeze time of a kind-3 hit.
    static float TempoFreeze(int32_t nivel) { return 1.0f + 0.1f * static_cast<float>(nivel); }

  private:
    void VoltaAoContainer();
    bool ligado_ = false;
};
