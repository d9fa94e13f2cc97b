/*
 * Stays registered with UiSystem from construction to destruction, and holds its fill amount
 * between 0 and 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

Image::Image() {
    UiSystem::Install();
    UiSystem::RegisterGraphic(this);
}

Image::~Image() {
    UiSystem::UnregisterGraphic(this);
}

void Image::setFillAmount(float f) {
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine::ui
