#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"

class ControlaObjetos;
class VariaveisUsuario;
class ControleCarro;
class ControleFases;

// A homing shot of the third pre-boss: launched from its rest on the launcher, it steers toward the player
// until it passes z -2.4, then flies straight on.
class TiroPreChefe3 : public engine::Behaviour {
  public:
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleCarro> carro;
    engine::Ref<ControleFases> fase;
    int32_t dano = 10;
    float velocidade = 12.0f;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> transPai;  // the launcher it rests on
    bool move = true;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Vector3 posInicial;
    float speed = 5.0f;
    float rotateSpeed = 200.0f;
    engine::Ref<engine::Transform> alvo;
    engine::Vector3 direcao;
    engine::Ref<engine::Rigidbody> rb;

    static constexpr float kFimDaMira = -2.4f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Destroi();

  private:
    void PegaLinks();
    bool ligado_ = false;
};
