#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

// The magnet power-up's pull on a pick-up: an impulse toward the field's centre, stronger the closer it is.
class Magneto : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> magnet;  // the field met last
    float radius = 9.0f;
    float velMax = 200.0f;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The impulse for a pick-up at distance vector d (pick-up to magnet).
    static engine::Vector3 Impulso(const engine::Vector3& d, float radius);
};
