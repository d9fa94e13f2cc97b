#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;

// Tyre marks left on the road: move with it and, behind the car, go back onto the car model, hidden.
class MoveMarcaPneus : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Vector3 forward;
    engine::Ref<engine::Transform> trans;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool iniciado_ = false;
};
