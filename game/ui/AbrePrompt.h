#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/Prompt.h"

// A button that opens the frame with fixed settings.
class AbrePrompt : public engine::Behaviour {
  public:
    engine::Ref<Prompt> prompt;
    engine::Ref<engine::Transform> qualPrompt;
    std::string titulo;
    int altura = 0;
    bool temFechar = true;
    bool podeFechar = false;

    void Start() override;
    void Abrir();
};
