#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControleFases;
class ControlaObjetos;
class ControlaGameplay;
class MoveCarro;

// The third boss's mortar shell. It flies free along the turret's aim and bursts just ahead of the player's
// car: a direct hit (the player inside its own trigger) takes `dano`, the outer blast zone (Chefe3SubTiro)
// takes `avaria`, both together add up. Then it goes back to its holder on the turret, inactive.
class Chefe3Tiro : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleFases> fase;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::Transform> trans;
    engine::Vector3 posicaoIncial;       // resting local position under pai
    engine::Ref<engine::Transform> pai;  // scene: the holder it returns to
    int32_t dano = 10;                   // direct hit
    int32_t avaria = 10;                 // blast zone
    float velocidade = 14.0f;
    bool zonaMorte = false;                    // the player is inside the shell's own trigger
    bool zonaDano = false;                     // the player is inside the outer blast zone
    engine::Ref<engine::AudioSource> tiroSom;  // scene: the burst sound

    // The shell bursts once its z is at or below this (just ahead of the player's car).
    static constexpr float kZExplode = -5.5f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& outro) override;
    void OnTriggerExit(engine::Collider& outro) override;

    // The burst: explosion, back to the holder, the zones' damage.
    void Explode();

  private:
    bool ligado_ = false;
};
