#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Especial9;

class Especial9Tiro : public engine::Behaviour {
  public:
    engine::Ref<Especial9> especial;

    Especial9Tiro();
    void Explode();
};
