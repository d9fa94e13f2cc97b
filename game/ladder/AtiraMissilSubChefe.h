#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The two missiles mounted on a sub-boss, armed on two timers (each missile's own component flies it).
class AtiraMissilSubChefe : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> tiro1, tiro2;

    AtiraMissilSubChefe();
    void Start() override;
    void Tiro1();
    void Tiro2();
};
