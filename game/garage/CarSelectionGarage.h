#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/garage/CarSelectionBase.h"

// A tile of the garage's grid of all cars: name, owned mark, price or lock sentence, select and buy buttons.
class CarSelectionGarage : public CarSelectionBase {
  public:
    engine::Ref<engine::ui::Label> _carNameLabel;
    engine::Ref<engine::ui::Label> _lockedText;
    engine::Ref<engine::GameObject> _selectButton;
    engine::Ref<engine::GameObject> _selectedText;
    engine::Color _unselectedNameColor{1, 1, 1, 1};
    engine::Color _selectedNameColor{1.0f, 0.8f, 0.1f, 1.0f};
    engine::Ref<engine::ui::Button> SelectCarUIEventTrigger;
    engine::Ref<engine::ui::Button> BuyCarUIEventTrigger;

    void SetSelected(bool selected);
};
