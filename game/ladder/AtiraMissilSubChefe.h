#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The two missiles mounted on a sub-boss, armed on two timers (each missile's own component flies it).
class AtiraMissilSubChefe : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::GameObject> tiro1, tiro2;

    void Start() override;
    void Tiro1();
    void Tiro2();
};
