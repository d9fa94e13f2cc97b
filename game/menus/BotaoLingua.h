#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SetaLingua;

// One language button of the settings' language page.
class BotaoLingua : public engine::Behaviour {
  public:
    std::string qualLingua;
    engine::Ref<::SetaLingua> lingua;

    void SetaLingua();
};
