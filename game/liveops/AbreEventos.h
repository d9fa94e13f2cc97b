#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A button that shows its `prompt` object when tapped.
class AbreEventos : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> prompt;

    void Clique();
};
