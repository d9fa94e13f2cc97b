#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;

// A bridge: starts at (0, 0, 25) whenever it is enabled, moves with the road along its own up direction and
// hides at the "DestroiTraseiro" zone.
class MovePonte : public engine::Behaviour {
  public:
    static constexpr float kZInicial = 25.0f;

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Vector3 up;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> carroInimigo;  // scene: the anchor of the sub-boss's bridge copy

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool iniciado_ = false;
};
