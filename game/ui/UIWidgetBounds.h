#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Widget;
}

// On each card of a UILayoutGroup: the widgets whose rectangles make up the card.
class UIWidgetBounds : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::ui::Widget>> _widgets;

    // In the card's own space: an empty box at its origin grown by every active, enabled widget of
    // _widgets.
    engine::Bounds CalculateBounds() const;
    engine::Vector3 GetLocalCenter() const { return CalculateBounds().center; }
    // The shop centres its pager on an offer card with it.
    engine::Vector3 GetWorldCenter() const;
    // Fills _widgets with the widget of the card's own object and those of its direct children (a set-up
    // action for scene builders).
    void SetupWidgets();
};
