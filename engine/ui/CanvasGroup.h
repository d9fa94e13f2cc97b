#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {

// Alpha and input flags for a whole subtree of a canvas (or of widgets). blocksRaycasts false lets taps
// through to whatever is below; interactable false still catches taps but delivers nothing. Groups
// multiply up the tree until one that ignores its parents.
class CanvasGroup : public Behaviour {
  public:
    CanvasGroup();
    ~CanvasGroup() override;

    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

  private:
    float alpha_ = 1.0f;
};

}  // namespace engine::ui
