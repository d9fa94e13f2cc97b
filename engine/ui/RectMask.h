#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace engine::ui {

// Clips its subtree to its object's rectangle (rect transform or widget) shrunk by padding: x left,
// y bottom, z right, w top; negative padding grows it.
class RectMask : public Behaviour {
  public:
    RectMask();
    ~RectMask() override;

    Vector4 padding;
    Rect worldClipRect() const;
};

}  // namespace engine::ui
