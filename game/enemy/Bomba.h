#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TweenRotation.h"

class ControlaObjetos;
class VariaveisUsuario;
class MoveCarro;
class ControleFases;
class ControlaGameplay;

// The bomb of a bomber car, a child of its holder: released a second after the car comes into view, it slides
// down the road toward the player.
class Bomba : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControleFases> fase;
    engine::Ref<ControlaGameplay> gameplay;

    engine::Vector3 up = engine::Vector3::up;  // the holder's up, taken on the first frame
    engine::Ref<engine::Transform> trans;      // the holder (the bomb's parent)
    int32_t dano = 15;
    engine::Ref<engine::Transform> sombra;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::ui::TweenRotation> tween;  // the falling spin
    bool solto = false;

    void Start() override;
    void OnEnable() override;
    // The car went back to its pool: a release still pending would sound a bomb that is not on the road.
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SoltaBomba();
    void Solta();
    void Destroi();
    // Back on its car: not released, no spin, bomb and holder at local zero (each enabling of the car).
    void Guarda();

  private:
    void PegaLinks();
    bool ligado_ = false;
};
