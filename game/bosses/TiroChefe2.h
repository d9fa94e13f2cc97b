#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class MoveCarro;

// A shot of the second boss. Activated by the boss, it leaves its gun for the shot container and flies
// straight on; it bursts on the player's car (damage scaled by the stage unless a shield is up) and goes
// back to its gun, inactive, when it hits or passes behind the car.
class TiroChefe2 : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::Transform> pai;  // scene: its gun
    engine::Vector3 posInicial;          // its resting local position under pai (taken when first enabled)
    int32_t dano = 15;                   // scene: damage before the stage scaling
    float velocidade = 12.0f;            // scene: units per second along its forward

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& outro) override;
    // Back to the gun, inactive.
    void Reseta();

  private:
    bool ligado_ = false;
    engine::Quaternion rotInicial_;
};
