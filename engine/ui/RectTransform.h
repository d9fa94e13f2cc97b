#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Canvas;

// The rectangle data of a canvas element, beside (not instead of) its Transform: anchors as fractions of the
// parent's rectangle, a pivot, the pivot's position from the anchors, and the size beyond the anchors'
// span. WorldRect() chains the rectangles up to the canvas; the transforms of canvas elements are not
// moved by it. Used by the panels of the services SDK.
class RectTransform : public Component {
  public:
    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Anchors spanning the parent and no size delta: the same rectangle as the parent.
    void Stretch();

    // The rectangle in world xy: the parent's (a canvas's, another rect transform's, or the point at a plain
    // parent's position), the anchors, the size delta and the pivot.
    Rect WorldRect() const;
    Vector2 size() const { return WorldRect().size(); }
    Vector3 worldCenter() const;

  private:
    // Whose rectangle this one hangs from: looked up again when UI components come or go or the parent
    // changes (the lookups are casts, and layout asks every frame).
    struct Sources {
        uint64_t structure = 0;
        const Transform* parent = nullptr;
        const Canvas* self = nullptr;  // a canvas on this object: its rectangle is this one's
        const RectTransform* parentRect = nullptr;
        const Canvas* parentCanvas = nullptr;
    };
    const Sources& sources() const;

    mutable Sources sources_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine::ui
