/*
 * Announces structure changes to UiSystem when a group is created or destroyed, and keeps alpha
 * within 0 to 1.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

CanvasGroup::CanvasGroup() {
    UiSystem::Install();
    UiSystem::BumpStructure();
}

CanvasGroup::~CanvasGroup() {
    UiSystem::BumpStructure();
}

void CanvasGroup::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

}  // namespace engine::ui
