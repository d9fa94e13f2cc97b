#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/garage/CarSelectionBase.h"

// A tile of the carousel under the garage car: tapping it shows that car.
class CarSelection : public CarSelectionBase {
  public:
    engine::Ref<engine::ui::Button> UIEventTrigger;
};
