#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Chefe3Tiro;

// The outer blast zone of the third boss's shell: a wider trigger beside it that marks the player inside.
class Chefe3SubTiro : public engine::Behaviour {
  public:
    engine::Ref<Chefe3Tiro> tiro;  // scene

    void OnTriggerEnter(engine::Collider& outro) override;
    void OnTriggerExit(engine::Collider& outro) override;
};
