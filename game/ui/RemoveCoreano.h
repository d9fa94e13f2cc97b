#pragma once

#include "engine/core/Behaviour.h"

// Hides its object in Korean each time it is shown.
class RemoveCoreano : public engine::Behaviour {
  public:
    void OnEnable() override;
};
