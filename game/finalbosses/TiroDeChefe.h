#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

class ControleCarro;
class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class MoveCarro;

// What the sixth and eighth bosses' shots share: a shot that leaves its gun for the shot container, flies
// straight on at 10 units a second, hurts the player (four shields respected, the stage factor applied) and
// goes home when it hits or passes behind the car. Each kind says how it goes home (`Reseta`).
class TiroDeChefe : public engine::Behaviour {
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
    engine::Ref<engine::Transform> pai;  // scene: where the shot rests (its holder or gun)

    static constexpr float kVelocidade = 10.0f;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    virtual void Reseta() = 0;

  protected:
    // Takes the run's links on the first enabling and leaves the gun for the shot container.
    void Parte();

  private:
    void PegaLinks();
};
