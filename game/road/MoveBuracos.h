#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;

// A hole in the road: moves with the road and hides behind the car.
class MoveBuracos : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Vector3 up;
    engine::Ref<engine::Transform> trans;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool iniciado_ = false;
};
