#pragma once

#include "engine/core/Behaviour.h"

// A link of the settings panel: the maker's privacy policy when `privacidade` is set, else the maker's site.
class Privacidade : public engine::Behaviour {
  public:
    bool privacidade = true;

    void Abre();
};
