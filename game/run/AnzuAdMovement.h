#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

class VariaveisUsuario;
class ControlaGameplay;

// Moves the roadside billboard with the road and brings it back ahead once it has gone by.
class AnzuAdMovement : public engine::Behaviour {
  public:
    engine::Ref<engine::Renderer> Placement;
    int _topZPosition = 20;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Vector3 direction;
    bool isBeingViewed = false;
    engine::Ref<engine::Transform> trans;

    void Start() override;
    void Update() override;
};
