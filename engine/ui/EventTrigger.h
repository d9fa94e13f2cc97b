#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// Delegate lists for every finger event on its object (it needs a TapArea there to be tapped).
// EventSystem::currentDelta() holds the drag delta during onDrag.
class EventTrigger : public Behaviour, public PointerHandler {
  public:
    DelegateList onHoverOver;
    DelegateList onHoverOut;
    DelegateList onPress;
    DelegateList onRelease;
    DelegateList onClick;
    DelegateList onDragStart;
    DelegateList onDrag;
    DelegateList onDragEnd;
    DelegateList onSelect;
    DelegateList onDeselect;

    void OnPointerPress(bool pressed) override { Run(pressed ? onPress : onRelease); }
    void OnPointerClick() override { Run(onClick); }
    void OnPointerHover(bool over) override { Run(over ? onHoverOver : onHoverOut); }
    void OnPointerDragStart() override { Run(onDragStart); }
    void OnPointerDrag(Vector2) override { Run(onDrag); }
    void OnPointerDragEnd() override { Run(onDragEnd); }
    void OnPointerSelect(bool selected) override { Run(selected ? onSelect : onDeselect); }

    // The trigger whose list runs, during it.
    static EventTrigger* current();

  private:
    void Run(DelegateList& list);
};

}  // namespace engine::ui
