#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ControlaObjetos;

// The hole spawner of Normal runs: asks the pools for a hole at a random x every 0.1 to 1 s.
class Buracos : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<ControlaObjetos> objetos;

    void Start() override;
    void CriaBuraco();
};
