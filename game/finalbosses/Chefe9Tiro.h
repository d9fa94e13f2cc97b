#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class VariaveisUsuario;
class MoveCarro;

// The touch of a ninth-boss shot: it kills the player outright unless one of the four shields is up.
class Chefe9Tiro : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;

    static constexpr int32_t kDanoLetal = 999999;

    void OnTriggerEnter(engine::Collider& other) override;
};
