#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;

// A scorch mark on the road: turned at random once, moves with the road, hides behind the car.
class MoveMarcaExplosao : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<engine::Transform> marca;  // scene: the mark's visual
    engine::Vector3 forward;
    engine::Ref<engine::Transform> trans;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool iniciado_ = false;
};
