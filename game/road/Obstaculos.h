#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class VariaveisUsuario;

// A deadly obstacle: the player dies whatever shield is up; traffic that runs into it is destroyed.
class Obstaculos : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
