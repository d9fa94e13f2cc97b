#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"

class Bonus;
class ControlaObjetos;

// The pick-up's trigger: the despawn line behind the car takes it off the road, the player collects it.
class BonusColisao : public engine::Behaviour {
  public:
    engine::Ref<Bonus> bonus;  // scene: the body
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<engine::SphereCollider> col;  // scene

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    // Off the road: out of the active list, body asleep, the on-screen count and flags lowered.
    void Retira();
};
