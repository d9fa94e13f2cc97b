#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"

class ControlaObjetos;
class ControleFases;
class VariaveisUsuario;
class Rebote;

// Drone 8's pulse field: on 0.8 s, off 0.5 s; each enemy inside at a pulse is hurt and heals the player.
class TiroDrone8 : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::ParticleSystem> particulas;
    engine::Ref<engine::BoxCollider> col;
    int32_t dano = 10;
    int32_t nivel = 0;
    engine::Ref<Rebote> rebote;  // scene

    static constexpr float kLigado = 0.8f;
    static constexpr float kDesligado = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Ativa();
    void Desativa();

    // The heal of one touched enemy: round-half-even(vida / (15 - 0.5 × nivel)).
    static int32_t ValorCura(float vida, int32_t nivel);

  private:
    void PegaLinks();
    bool ligado_ = false;
};
