#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::ui {

// One side of a widget held to a target's rectangle: the point `relative` of the way across the target
// (0 its left or bottom, 0.5 its centre, 1 its right or top) plus `absolute` virtual units.
class WidgetAnchor {
  public:
    float relative = 0.0f;
    float absolute = 0.0f;

    // The target while it lives.
    Transform* target() const { return target_.get(); }
    bool isSet() const { return raw_ && target_; }
    // Set once, even if the target is gone since: a cheap first test for the layout pass.
    bool wasSet() const { return raw_ != nullptr; }
    void Set(Transform* t, float rel, float abs) {
        target_ = Ref<Transform>(t);
        raw_ = t;
        relative = rel;
        absolute = abs;
    }
    void Clear() {
        target_.reset();
        raw_ = nullptr;
    }

  private:
    Ref<Transform> target_;
    const Transform* raw_ = nullptr;
};

// When anchored widgets follow their targets: every frame, or once each time they are enabled (and when
// UpdateAnchors is called).
enum class AnchorUpdate { OnUpdate, OnEnable };

}  // namespace engine::ui
