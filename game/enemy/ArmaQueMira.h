#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleCarro;
class ControlaGameplay;
class CarroInimigo;

// What the enemy guns share: the run's links taken on the first step, a barrel turned toward the player's
// car, and the burst clock (three volleys a burst, a pause between bursts) that runs while the body is
// visible.
class ArmaQueMira : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<ControlaGameplay> gameplay;

    engine::Ref<engine::Transform> arma;  // the barrel that turns toward the player
    float tiroTempo = 0.0f;
    float intervaloTempo = 0.0f;
    float pausa = 0.1f;
    int32_t qtdTiros = 0;
    engine::Ref<CarroInimigo> visivel;  // the body whose visibility gates firing
    int32_t rajadas = 0;
    engine::Ref<engine::Transform> transCarro;
    engine::Ref<engine::AudioSource> audioTiro;

    void Reseta();

  protected:
    // Once: the run's singletons, the car's transform and this object's sound.
    void PegaLinks();
    // What a kind of gun links besides, in the same once.
    virtual void PegaOutrosLinks() {}
    // The barrel's yaw toward the car, when both are there and apart.
    void Mira();
    // One step of the burst clock: true when a volley is due now.
    bool VoleioNaHora(float intervalo);
    // Counts a volley fired: true when it closed a burst of three (the caller sets the next pause).
    bool FechouRajada();

  private:
    bool ligado_ = false;
};
