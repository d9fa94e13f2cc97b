#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class MoveCarro;

// The flight and end of a boss shot that its boss only switches on (the ninth boss's lethal shots, the tenth
// boss's guns): it leaves for the shot container, flies along its facing and, past the car, goes back to its
// holder, inactive. With `dano` above 0 it also hurts an unshielded player it touches and ends there.
class MoveTiroChefe : public engine::Behaviour {
  public:
    float velocidade = 12.0f;  // scene: units per second
    int32_t dano = 0;          // scene: 0 when another component owns the touch
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::Transform> pai;  // the holder, taken on the first enabling
    engine::Vector3 posInicial;
    engine::Quaternion rotInicial;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Reseta();

  private:
    bool ligado_ = false;
};
