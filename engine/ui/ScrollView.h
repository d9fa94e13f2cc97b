#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/DelegateList.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class CenterOnChild;
class Panel;

enum class Movement { Horizontal, Vertical, Unrestricted };
// None stops where the finger lets go; Momentum glides on; MomentumAndSpring glides and springs back
// inside the region when it overshoots.
enum class DragEffect { None, Momentum, MomentumAndSpring };

// Drags the content of a clipping panel: it lives on the panel's object and moves the panel's transform,
// shifting the panel's clip offset back so the visible region stays in place (see Panel). The content is
// every widget below this object. Presses and drags arrive from the EventSystem for any tap area under
// it. After a release the content glides with momentum that decays on unscaled time; with
// restrictWithinPanel it is pulled back inside the region (by a SpringPanel, or at once without spring).
class ScrollView : public Behaviour, public PointerHandler {
  public:
    // Below this speed (virtual units per second) momentum stops.
    static constexpr float kStopSpeed = 1.0f;

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    // Content that fits inside the region does not drag at all.
    bool disableDragIfFits = false;
    // Release speed times this is the momentum.
    float momentumAmount = 1.0f;
    // Momentum falls by e^-dampenStrength a second.
    float dampenStrength = 9.0f;
    // Of the pull back inside the region.
    float springStrength = 13.0f;

    // The first drag after a press; the release after a drag; the end of gliding and springing.
    DelegateList onDragStarted;
    DelegateList onDragFinished;
    DelegateList onStoppedMoving;

    // Set by a CenterOnChild below: releases then centre instead of restricting.
    Ref<CenterOnChild> centerOnChild;

    void LateUpdate() override;
    void OnDisable() override;

    void OnPointerPress(bool pressed) override { Press(pressed); }
    void OnPointerDrag(Vector2 delta) override { Drag(delta); }

    // The panel on this object (null, with an error logged once, when there is none).
    Panel* panel() const;
    // The content's box in the panel's local space.
    Bounds bounds() const;
    bool canMoveHorizontally() const { return movement != Movement::Vertical; }
    bool canMoveVertically() const { return movement != Movement::Horizontal; }
    // Whether a drag would move anything (always, unless disableDragIfFits and the content fits).
    bool shouldMove() const;

    bool isPressed() const { return pressed_; }
    bool isDragging() const { return pressed_ && dragStarted_; }
    Vector3 currentMomentum() const { return momentum_; }
    void setCurrentMomentum(Vector3 m) { momentum_ = m; }
    // Finger travel (virtual units) since the press.
    Vector2 dragTotal() const { return dragTotal_; }

    void Press(bool pressed);
    // Moves the content by a finger delta (virtual units), restricted to the allowed axes.
    void Drag(Vector2 delta);
    // In the panel's parent space / in world space.
    void MoveRelative(Vector3 delta);
    void MoveAbsolute(Vector3 worldDelta);

    // The move (parent space) that brings the content back inside the region; zero when it is inside.
    Vector3 ConstrainOffset() const;
    // Pulls the content back inside; false when it already is.
    bool RestrictWithinBounds(bool instant) {
        return RestrictWithinBounds(instant, canMoveHorizontally(), canMoveVertically());
    }
    bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
    // 0..1 along each movable axis: 0 shows the content's left / top edge, 1 its right / bottom edge.
    void SetDragAmount(float x, float y);
    // Stops gliding and springing and shows the content's top-left corner.
    void ResetPosition();
    void DisableSpring();

  private:
    bool springActive() const;
    bool centringActive() const;

    bool pressed_ = false;
    bool dragStarted_ = false;
    bool moving_ = false;
    mutable bool warnedNoPanel_ = false;
    Vector3 momentum_;
    Vector3 velocity_;
    Vector3 frameDrag_;
    Vector2 dragTotal_;
};

}  // namespace engine::ui
