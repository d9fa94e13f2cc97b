#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TiroInimigo;

// Tunes the first boss's bullet for the intro run: half the damage, slower.
class TiroChefe1Tutorial : public engine::Behaviour {
  public:
    engine::Ref<TiroInimigo> tiro;
    void Start() override;
};
