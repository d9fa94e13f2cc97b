/*
 * Lets an event on the projectile's object reach the special behind it.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Especial9;

class Especial9Tiro : public engine::Behaviour {
  public:
    engine::Ref<Especial9> especial;

    static void RegisterMethods(engine::MethodTable& m);
    void Explode();
};
