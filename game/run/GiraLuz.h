#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Turns a light about its up axis every frame.
class GiraLuz : public engine::Behaviour {
  public:
    float velocidade = 200.0f;
    engine::Ref<engine::Transform> trans;

    void Awake() override;
    void Update() override;
};
