#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleCarro;
class ControlaGameplay;
class CarroInimigo;

// A sub-boss turret: aims at the player and fires bursts of three slow bullets while its body is visible.
class ArmaSubChefe : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<ControlaGameplay> gameplay;

    engine::Ref<engine::Transform> arma;
    engine::Ref<engine::Transform> tiro;  // the muzzle
    float tiroTempo = 0.0f;
    float intervaloTempo = 0.0f;
    float pausa = 0.1f;
    int32_t qtdTiros = 0;
    engine::Ref<CarroInimigo> visivel;
    int32_t rajadas = 0;
    engine::Ref<engine::Transform> transCarro;
    engine::Ref<engine::AudioSource> audioTiro;

    static constexpr float kIntervalo = 0.125f;
    static constexpr float kPausa = 1.0f;

    void Start() override;
    void FixedUpdate() override;
    void Reseta();

  private:
    void PegaLinks();
    bool ligado_ = false;
};
