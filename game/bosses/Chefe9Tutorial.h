#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class ControlaGameplay;
class VariaveisUsuario;
class MoveCarro;

// The intro run's last scene: a copy of the ninth boss races down the road at twice the road speed and,
// just ahead of the player's car, drops its bomb and wrecks the car.
class Chefe9Tutorial : public engine::Behaviour {
  public:
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::GameObject> bomba;          // scene: the bomb model, inactive at first
    engine::Ref<engine::ParticleSystem> particula;  // scene
    bool largou = false;                            // the bomb is dropped
    engine::Ref<engine::AudioSource> som;           // scene: the running sound

    // The z at which the bomb drops (just ahead of the player's car at -6).
    static constexpr float kZLarga = -3.7f;

    void Start() override;
    void Update() override;
};
