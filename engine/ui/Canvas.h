#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// The root of a canvas tree, scaled so the screen is referenceWidth units wide (the interface's 1536 by
// default) and centred on the canvas's position. sortingOrder plays the part of a panel depth.
class Canvas : public Behaviour {
  public:
    Canvas();
    ~Canvas() override;

    float referenceWidth() const { return referenceWidth_; }
    // Values below one are ignored.
    void setReferenceWidth(float w);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    Vector2 size() const;
    Rect WorldRect() const;
    // Pixels from the bottom left -> canvas units from its centre, and back.
    Vector2 ScreenToLocal(Vector2 pixel) const;
    Vector2 LocalToScreen(Vector2 point) const;

  private:
    float referenceWidth_ = 1536.0f;
    int sortingOrder_ = 0;
};

}  // namespace engine::ui
