#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class MoveCarro;

// The hit and end of the ninth boss's bomb: the scaled damage to an unshielded player and a small explosion,
// or nothing once it passes behind the car; either way it disables itself for the boss's next pass.
class Chefe9Bomba : public engine::Behaviour {
  public:
    int32_t dano = 30;  // scene: damage before the stage scaling
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
