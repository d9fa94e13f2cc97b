#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ControlaObjetos;

// The hole spawner of Normal runs: asks the pools for a hole at a random x every 0.1 to 1 s.
class Buracos : public engine::Behaviour {
  public:
    engine::Ref<ControlaObjetos> objetos;

    Buracos();
    void Start() override;
    void CriaBuraco();
};
