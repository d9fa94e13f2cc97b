#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

// The tutorial overlay's sound button: sound on or off (the settings' button also knows a music-only state).
class SomTutorial : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Sprite> icone;

    void Start() override;
    void Clique();
};
