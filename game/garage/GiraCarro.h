#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

// Lets a finger spin the garage car; the spin dies away after the finger lifts and the slow turn resumes.
class GiraCarro : public engine::Behaviour {
  public:
    static constexpr float kGiroAutomatico = 12.0f;  // degrees per second
    static constexpr float kAtrito = 0.95f;          // the spin kept from one frame to the next

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> container;
    float speed = 3.0f;
    float giro = 0.0f;  // degrees per frame
    bool gira = true;
    engine::Ray ray;
    engine::RaycastHit hit;

    void Update() override;
};
