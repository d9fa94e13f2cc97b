/*
 * Declares the trigger handler through which a bomb kills cars.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"

class Especial6Tiro : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& outro) override;
};
