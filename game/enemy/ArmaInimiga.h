#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenScale.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleCarro;
class ControlaGameplay;
class MoveCarro;
class CarroInimigo;

// The gun of an enemy car, pre-boss or sub-boss: it turns its barrel toward the player and fires bursts of
// three volleys from the enemy bullet pools. A traffic car's gun falls silent after two bursts in one life.
class ArmaInimiga : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<MoveCarro> carro;

    engine::Ref<engine::Transform> arma;                     // the barrel that turns toward the player
    engine::Ref<engine::Transform> tiroNormal, tiroNormal2;  // muzzles; the second may be absent
    float tiroTempo = 0.0f;
    float intervaloTempo = 0.0f;
    float pausa = 0.1f;
    int32_t qtdTiros = 0;
    engine::Ref<CarroInimigo> visivel;  // the body whose visibility gates firing
    int32_t rajadas = 0;
    engine::Ref<engine::Transform> transCarro;
    engine::Ref<engine::AudioSource> audioTiro;
    bool preChefe = false, subChefe = false;
    engine::Ref<engine::ui::TweenScale> tweenDisparo1, tweenDisparo2;

    // Volley interval and pauses of the three roles.
    static constexpr float kIntervaloCarro = 0.2f;
    static constexpr float kIntervaloPreChefe = 0.125f;
    static constexpr float kIntervaloSubChefe = 0.15f;
    static constexpr int32_t kRajadasPorVida = 2;

    ArmaInimiga();
    void Start() override;
    void FixedUpdate() override;

    // Re-armed by its car on each enabling: burst count and shot timer 0, pause 0.1 s.
    void Rearma();
    void Reseta();

    // The pause after three volleys of a traffic car's gun at a difficulty.
    static float PausaDoCarro(int32_t dificuldade);

  private:
    void PegaLinks();
    void Mira();
    void Dispara();
    bool ligado_ = false;
};
