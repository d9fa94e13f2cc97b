#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/DelegateList.h"

namespace engine::ui {

class Widget;

// SoftClip hides what lies outside the clip region (with a soft edge the front end fades over);
// ConstrainButDontClip only bounds scroll views.
enum class Clipping { None, SoftClip, ConstrainButDontClip };

// A group of widgets drawn together: its alpha multiplies theirs, its depth puts all of them above the
// widgets of lower panels, and it may clip them to a region. The region is in the panel's local space,
// shifted by clipOffset; a scroll view moves the panel's transform and shifts clipOffset back, so the
// region stays where it is on the screen while the content moves.
class Panel : public Behaviour {
  public:
    Panel();
    ~Panel() override;

    float alpha() const { return alpha_; }
    void setAlpha(float a);
    // Times the widget, panel and canvas-group alphas above it.
    float finalAlpha() const;

    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }

    Clipping clipping() const { return clipping_; }
    void setClipping(Clipping c) {
        clipping_ = c;
        ++version_;
    }
    bool clipsWidgets() const { return clipping_ == Clipping::SoftClip; }
    bool hasClipRegion() const { return clipping_ != Clipping::None; }

    // Centre and size of the region before the offset.
    Vector2 clipCenter() const { return clipCenter_; }
    Vector2 clipSize() const { return clipSize_; }
    void setClipRegion(Vector2 center, Vector2 size);
    Vector2 clipOffset() const { return clipOffset_; }
    // Raises onClipMove when the offset changes.
    void setClipOffset(Vector2 offset);
    Vector2 clipSoftness() const { return clipSoftness_; }
    void setClipSoftness(Vector2 s) { clipSoftness_ = s; }

    // The region in local space, offset applied. Without a region: the root's screen.
    Rect localClipRect() const;
    Rect worldClipRect() const;
    Vector3 worldClipCenter() const;

    // Runs after every change of the clip offset (a scroll view dragging or springing the panel), so that
    // content can follow the scroll even while it is switched off itself.
    DelegateList onClipMove;

    // Bumped by every change of the clip region (size, centre, offset, mode).
    uint64_t version() const { return version_; }

    // Whether the widget (or point) is inside the region; always true without clipping.
    bool IsVisible(const Widget& widget) const;
    bool IsVisible(Vector2 worldPoint) const;

    // The nearest panel at or above t.
    static Panel* Find(const Transform& t);

  private:
    float alpha_ = 1.0f;
    int depth_ = 0;
    Clipping clipping_ = Clipping::None;
    Vector2 clipCenter_;
    Vector2 clipSize_{300.0f, 200.0f};
    Vector2 clipOffset_;
    Vector2 clipSoftness_{4.0f, 4.0f};
    uint64_t version_ = 1;
};

}  // namespace engine::ui
