#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The balloon that explains the ranking: springs open, shrinks away.
class BalaoInfoRanking : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> balao;
    engine::Ref<engine::GameObject> container;

    void Abre();
    void Fecha();
};
