#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"

class UIWidgetBounds;

// Stacks the cards below it (objects with UIWidgetBounds) along one axis inside its own widget, in
// sibling order, with a gap between them.
class UILayoutGroup : public engine::Behaviour {
  public:
    enum class DirectionType { Horizontal = 0, Vertical = 1 };
    // When the cards are placed: on the frame after each activation, on the frame after the first, or
    // every frame.
    enum class ExecutionTimeType { OnEnable = 0, OnStart = 1, EveryFrame = 2 };

    DirectionType direction = DirectionType::Vertical;
    bool reverseAlignment = false;
    ExecutionTimeType execute = ExecutionTimeType::OnEnable;
    float spacing = 0.0f;
    // The gap is computed so that the cards fill the group.
    bool forceExpand = false;
    bool _mustRepositionItems = false;
    bool _needToUpdateCards = false;
    std::vector<engine::Ref<UIWidgetBounds>> _allCards;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The cards in placing order, collected on first use.
    const std::vector<engine::Ref<UIWidgetBounds>>& AllCards();
    void UpdateCards();
    // The next frame collects the cards again and places them.
    void MarkToUpdateCards();
    // Collects and places now.
    void UpdateLayout();
    void RepositionItemsImmediate();
    // The group's widget in its own space, grown to hold its origin.
    engine::Bounds GetBounds() const;

  private:
    void MarkForNextFrame();

    bool collected_ = false;
    long markedFrame_ = -1;
};
