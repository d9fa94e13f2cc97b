#pragma once

#include "engine/math/Vector2.h"

namespace engine::ui {

// What the EventSystem tells an object's behaviours about fingers. A behaviour that wants taps derives
// from this as well as from Behaviour; only enabled behaviours on active objects hear anything.
// Deltas are in virtual units.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // Down on this object (true), and up again wherever the finger is (false).
    virtual void OnPointerPress(bool /*pressed*/) {}
    // Up on the object it went down on, without a drag in between.
    virtual void OnPointerClick() {}
    virtual void OnPointerHover(bool /*over*/) {}
    // The finger moved beyond the drag threshold; then every move, then the finger lifted.
    virtual void OnPointerDragStart() {}
    virtual void OnPointerDrag(Vector2 /*delta*/) {}
    virtual void OnPointerDragEnd() {}
    // The selected object changed (a press selects what it lands on).
    virtual void OnPointerSelect(bool /*selected*/) {}
};

}  // namespace engine::ui
