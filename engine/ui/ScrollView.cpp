/*
 * Scrolls a panel's content with the finger, then lets it coast, stop or spring back. Press() and
 * Drag() gather the gesture; LateUpdate() turns it into a smoothed speed, runs the momentum after
 * release and reports when movement ends. Dragging, coasting and instant corrections go through
 * MoveRelative(), which moves the panel one way and its clip offset the other. ConstrainOffset()
 * measures how far the content is out of place, and RestrictWithinBounds() corrects that at once
 * or through a SpringPanel. Press(true) must come before a gesture's drags, because it clears what
 * the last one left.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/WidgetBounds.h"

namespace engine::ui {
namespace {

// How far content along one axis must move to sit inside the region.
float AxisOffset(float clipMin, float clipMax, float contentMin, float contentMax) {
    // For a region of 0 to 100, content from 20 to 200 must move by -20 to close the gap at the
    // low end.
    const float clipSize = clipMax - clipMin, contentSize = contentMax - contentMin;
    if (contentSize > clipSize) {
        // Larger than the region: no gap at either end.
        if (contentMin > clipMin) return clipMin - contentMin;
        if (contentMax < clipMax) return clipMax - contentMax;
    } else {
        // Content that fits only has to lie inside and is not aligned to an edge: 90 to 130 in a
        // region of 0 to 100 moves by -30.
        if (contentMin < clipMin) return clipMin - contentMin;
        if (contentMax > clipMax) return clipMax - contentMax;
    }
    return 0.0f;
}

float SafeScale(float s) {
    // Keeps a scale near zero from blowing up the divisions that use it.
    return std::fabs(s) > 1e-6f ? s : 1.0f;
}

// The region content is kept in: the clip region less its soft edge.
Rect ConstrainRect(const Panel& p) {
    Rect r = p.localClipRect();
    if (p.clipsWidgets()) {
        // Capped at half the size so the region cannot invert: a width of 6 with softness 4 loses
        // 3 on each side and ends at zero.
        const Vector2 soft = Vector2::Min(p.clipSoftness(), r.size() * 0.5f);
        r = Rect::MinMaxRect(r.xMin() + soft.x, r.yMin() + soft.y, r.xMax() - soft.x, r.yMax() - soft.y);
    }
    return r;
}

}  // namespace

Panel* ScrollView::panel() const {
    auto* p = GetComponent<Panel>();
    if (!p && !warnedNoPanel_) {
        // Set so the error is logged once per component, although panel() is called again and
        // again while scrolling.
        warnedNoPanel_ = true;
        Log::Error("ScrollView on '" + name() + "' needs a Panel on the same object");
    }
    return p;
}

Bounds ScrollView::bounds() const {
    // Taken relative to the panel's own transform, because callers compare the result directly
    // with localClipRect().
    return WidgetBounds::CalculateRelativeBounds(transform(), transform(), false, false);
}

bool ScrollView::shouldMove() const {
    if (!disableDragIfFits) return true;
    Panel* p = panel();
    if (!p) return false;
    const Rect clip = ConstrainRect(*p);
    const Vector3 size = bounds().size();
    // The margin of 0.1 makes content that is larger by a hair count as fitting.
    return (canMoveHorizontally() && size.x > clip.width + 0.1f) ||
           (canMoveVertically() && size.y > clip.height + 0.1f);
}

void ScrollView::Press(bool pressed) {
    if (pressed) {
        pressed_ = true;
        dragStarted_ = false;
        momentum_ = velocity_ = frameDrag_ = Vector3::zero;
        dragTotal_ = Vector2::zero;
        // A new press catches the content, stopping both the coasting and any spring still
        // pulling.
        DisableSpring();
        return;
    }
    // A release with no press on record, such as after OnDisable() cleared it, does nothing.
    if (!pressed_) return;
    pressed_ = false;
    const bool dragged = dragStarted_;
    dragStarted_ = false;
    if (!dragged) return;
    momentum_ = dragEffect == DragEffect::None ? Vector3::zero : velocity_ * momentumAmount;
    velocity_ = Vector3::zero;
    // Set even without momentum, so LateUpdate() still raises onStoppedMoving after the drag.
    moving_ = true;
    Panel* p = panel();
    if (restrictWithinPanel && p && p->hasClipRegion() && !centringActive()) {
        // Once a correction has been made or a spring started, momentum is dropped so that it does
        // not push against it.
        if (RestrictWithinBounds(dragEffect == DragEffect::None)) momentum_ = Vector3::zero;
    }
    onDragFinished.Execute();
}

void ScrollView::Drag(Vector2 delta) {
    // Leaving before dragStarted_ is set means a refused drag raises neither onDragStarted nor
    // onDragFinished.
    if (!shouldMove()) return;
    Vector3 d(delta, 0.0f);
    if (!canMoveHorizontally()) d.x = 0.0f;
    if (!canMoveVertically()) d.y = 0.0f;
    // Finger units are the root's; the panel moves in its parent's.
    if (Transform* parent = transform().parent()) {
        const Vector3 s = parent->lossyScale();
        d.x /= SafeScale(s.x);
        d.y /= SafeScale(s.y);
    }
    dragTotal_ += d.xy();
    // Several drags may arrive within a frame; they add up here until LateUpdate() turns the sum
    // into a speed.
    frameDrag_ += d;
    if (!dragStarted_) {
        dragStarted_ = true;
        onDragStarted.Execute();
    }
    MoveRelative(d);
    // Without a spring to pull it back, content never leaves the region.
    Panel* p = panel();
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring && p && p->hasClipRegion()) {
        RestrictWithinBounds(true);
    }
}

void ScrollView::MoveRelative(Vector3 delta) {
    Transform& t = transform();
    t.setLocalPosition(t.localPosition() + delta);
    if (Panel* p = panel()) {
        const Vector3 s = t.localScale();
        // The offset is in the panel's local units, the movement in its parent's, hence the
        // division: moving by 20 at scale 2 shifts the offset by -10, and the region stays in
        // place.
        p->setClipOffset(p->clipOffset() - Vector2(delta.x / SafeScale(s.x), delta.y / SafeScale(s.y)));
    }
}

void ScrollView::MoveAbsolute(Vector3 worldDelta) {
    Transform* parent = transform().parent();
    MoveRelative(parent ? parent->InverseTransformVector(worldDelta) : worldDelta);
}

Vector3 ScrollView::ConstrainOffset() const {
    Panel* p = panel();
    if (!p) return Vector3::zero;
    const Rect clip = ConstrainRect(*p);
    const Bounds b = bounds();
    Vector3 off(AxisOffset(clip.xMin(), clip.xMax(), b.min().x, b.max().x),
                AxisOffset(clip.yMin(), clip.yMax(), b.min().y, b.max().y), 0.0f);
    if (!canMoveHorizontally()) off.x = 0.0f;
    if (!canMoveVertically()) off.y = 0.0f;
    const Vector3 s = transform().localScale();
    // Converts from the panel's local units to its parent's, the units MoveRelative() and the
    // spring's target use.
    return Vector3(off.x * s.x, off.y * s.y, 0.0f);
}

bool ScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    Vector3 off = ConstrainOffset();
    if (!horizontal) off.x = 0.0f;
    if (!vertical) off.y = 0.0f;
    // Squared length, so a misplacement of up to 0.1 units is left alone and reported as nothing
    // to correct.
    if (off.sqrMagnitude() <= 0.01f) return false;
    if (instant) {
        DisableSpring();
        MoveRelative(off);
        momentum_ = Vector3::zero;
    } else {
        SpringPanel::Begin(gameObject(), transform().localPosition() + off, springStrength);
        moving_ = true;
    }
    return true;
}

void ScrollView::SetDragAmount(float x, float y) {
    Panel* p = panel();
    if (!p) return;
    x = Mathf::Clamp01(x);
    y = Mathf::Clamp01(y);
    const Rect clip = ConstrainRect(*p);
    const Bounds b = bounds();
    const Vector3 size = b.size();
    Vector3 d;
    if (canMoveHorizontally()) {
        // Picks the content x that should meet the region's left edge. For content from 0 to 1000
        // and a region 300 wide, x = 0.5 gives 350; content that fits is aligned left whatever x
        // is.
        const float left =
            size.x > clip.width ? Mathf::Lerp(b.min().x, b.max().x - clip.width, x) : b.min().x;
        d.x = clip.xMin() - left;
    }
    if (canMoveVertically()) {
        // Runs from the top down: y = 0 shows the top of the content and y = 1 its bottom.
        const float top =
            size.y > clip.height ? Mathf::Lerp(b.max().y, b.min().y + clip.height, y) : b.max().y;
        d.y = clip.yMax() - top;
    }
    const Vector3 s = transform().localScale();
    MoveRelative(Vector3(d.x * s.x, d.y * s.y, 0.0f));
}

void ScrollView::ResetPosition() {
    // Speed and spring are cleared first, or they would carry the content away from the start
    // again.
    momentum_ = velocity_ = frameDrag_ = Vector3::zero;
    DisableSpring();
    SetDragAmount(0.0f, 0.0f);
}

void ScrollView::DisableSpring() {
    if (auto* spring = GetComponent<SpringPanel>(); spring && spring->enabled()) spring->setEnabled(false);
}

bool ScrollView::springActive() const {
    auto* spring = GetComponent<SpringPanel>();
    return spring && spring->enabled();
}

bool ScrollView::centringActive() const {
    CenterOnChild* c = centerOnChild.get();
    return c && c->isActiveAndEnabled();
}

void ScrollView::OnDisable() {
    pressed_ = dragStarted_ = false;
    momentum_ = velocity_ = frameDrag_ = Vector3::zero;
}

void ScrollView::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (pressed_) {
        // The finger's speed, smoothed over a few frames; holding still lets it fall away.
        if (dt > 0.0f) velocity_ = Vector3::Lerp(velocity_, frameDrag_ / dt, 0.5f);
        // Cleared so the same movement is not counted twice. While the finger rests the sum stays
        // zero and the speed halves each frame: 800, 400, 200.
        frameDrag_ = Vector3::zero;
        return;
    }
    frameDrag_ = Vector3::zero;
    if (momentum_.sqrMagnitude() > 0.0f) {
        MoveRelative(momentum_ * dt);
        // Exponential decay depends on elapsed time, not on the number of frames: a strength of 2
        // leaves about 37% of the speed after half a second.
        momentum_ = momentum_ * std::exp(-dampenStrength * dt);
        // The decay alone would approach zero without reaching it, so a slow enough speed ends the
        // coasting.
        if (momentum_.magnitude() < kStopSpeed) momentum_ = Vector3::zero;
        moving_ = true;
        Panel* p = panel();
        if (restrictWithinPanel && p && p->hasClipRegion() && !centringActive() &&
            ConstrainOffset().sqrMagnitude() > 0.01f) {
            momentum_ = Vector3::zero;
            // Coasting past the edge ends here: the spring effect pulls the content back over
            // time, the others snap it back within this frame.
            RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
        }
        return;
    }
    if (springActive()) {
        // A running spring counts as movement, which holds back onStoppedMoving until it is
        // disabled.
        moving_ = true;
        return;
    }
    if (moving_) {
        // Cleared before the listeners run, so a movement started by one of them sets the flag
        // again and gets its own notice.
        moving_ = false;
        onStoppedMoving.Execute();
    }
}

}  // namespace engine::ui
