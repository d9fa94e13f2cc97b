/*
 * Deals damage through a trigger: entering and staying share one routine, Queima.
 */
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class ControleFases;

// One damaging part of the field.
class Especial10Tiro : public engine::Behaviour {
  public:
    // Left empty, it is filled from ControleFases::Instance on enabling.
    engine::Ref<ControleFases> fase;
    int32_t dano = 1;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& outro) override;
    void OnTriggerStay(engine::Collider& outro) override;

  private:
    void Queima(engine::Collider& outro);
};
