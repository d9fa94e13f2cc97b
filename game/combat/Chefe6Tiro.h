#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"

class ControleCarro;
class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class MoveCarro;

// A shot of the sixth boss. It rests under its holder; when the boss activates the holder it leaves for the
// shot container and flies straight on at 10 units a second until it hits the player or passes behind the
// car, then returns to the holder and disables it, so that the gun can fire again.
class Chefe6Tiro : public engine::Behaviour {
  public:
    int32_t dano = 10;  // scene: damage before the stage scaling
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::Transform> trans;
    engine::Vector3 forward{0.0f, 0.0f, -1.0f};  // taken on the first frame, kept for every flight
    bool move = false;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::TrailRenderer> trail;  // scene
    engine::Ref<engine::Transform> pai;        // scene: the holder

    static constexpr float kVelocidade = 10.0f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Reseta();

  private:
    void PegaLinks();
};
