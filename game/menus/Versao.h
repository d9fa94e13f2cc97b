#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// The settings panel's version label: "Brimvale " and the application's version.
class Versao : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> texto;

    void Start() override;
};
