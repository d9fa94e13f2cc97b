#pragma once

#include "game/specials/EspecialComum.h"

// A damaging field around the gun for 2L + 4 s.
class Especial10 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    bool move = false;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void Reseta();
};
