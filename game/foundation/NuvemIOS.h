#pragma once

#include "engine/core/Behaviour.h"

// The cloud copy's twin for the other mobile platform: nothing to do on this one.
class NuvemIOS : public engine::Behaviour {
  public:
    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
};
