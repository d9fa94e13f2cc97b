#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class ControlaTelaCarros;

// The garage's purchase panel: what a new car of the one on show starts with.
class BuyCarContainer : public engine::Behaviour {
  public:
    engine::Ref<ControlaTelaCarros> _carScreenController;
    engine::Ref<engine::ui::Label> _mainWeaponValue, _sideWeaponValue, _armorValue;

    void UpdateValues();
};
