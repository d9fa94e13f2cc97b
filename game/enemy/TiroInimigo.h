/*
 * Declares the enemy bullet, whose damage and speed fields start as template values and are
 * adjusted at run time.
 */
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class VariaveisUsuario;
class ControleFases;
class MoveCarro;
class ControlaObjetos;
class ControlaGameplay;

// Every pooled enemy bullet: it flies along its own forward and hurts the player once.
class TiroInimigo : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<engine::Transform> trans;

    // Scaled in place by the stage's enemy factor in Start, in Normal mode.
    int32_t dano = 10;
    // The first is the speed in use; OnEnable overwrites it with the second or third at difficulty
    // 2 or 3.
    float velocidade = 14.0f, velocidade2 = 14.0f, velocidade3 = 14.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void PegaLinks();
    bool ligado_ = false;
};
