#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class MoveCarro;

// The flight of a boss shot that its boss only switches on: on each enabling it leaves its holder for the
// shot container and flies straight along its facing; past the car, or once it has hit, it goes back to its
// holder, inactive. What its touch does to the player's car is the kind's own (`TocouNoCarro`).
class VooTiroChefe : public engine::Behaviour {
  public:
    float velocidade = 12.0f;  // scene: units per second along its forward
    int32_t dano = 0;          // scene: damage before the stage scaling
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::Transform> pai;  // its holder: set by the scene, or its parent on the first enabling
    engine::Vector3 posInicial;          // its resting local position under pai (taken when first enabled)
    engine::Quaternion rotInicial;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& outro) override;
    // Back to the holder, inactive.
    void Reseta();

  protected:
    virtual void TocouNoCarro() = 0;
    // The burst where the shot is.
    void Explode();
    // The shot's damage, scaled by the stage, to a living player unless a shield is up: the four shields
    // that stop boss shots, or all five.
    void Fere(bool cincoEscudos);

  private:
    bool ligado_ = false;
};
