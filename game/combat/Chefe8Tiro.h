#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TweenScale.h"

class ControleCarro;
class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class MoveCarro;

// A shot of the eighth boss: it rests on its gun, inactive; once activated it grows, leaves for the shot
// container and flies on at 10 units a second until it hits the player or passes behind the car, then goes
// back to its gun and disables itself.
class Chefe8Tiro : public engine::Behaviour {
  public:
    int32_t dano = 10;  // scene: damage before the stage scaling
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    engine::Ref<MoveCarro> carro;
    engine::Ref<engine::Transform> trans;
    engine::Vector3 forward{0.0f, 0.0f, -1.0f};  // taken on the first frame, kept
    bool move = false;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::Transform> pai;         // scene: its gun
    engine::Ref<engine::ui::TweenScale> tween;  // scene: its growth
    engine::Vector3 posInicial;                 // scene: resting local position under pai

    static constexpr float kVelocidade = 10.0f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Reseta();

  private:
    void PegaLinks();
};
