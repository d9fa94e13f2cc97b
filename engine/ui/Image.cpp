#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

void Image::setFillAmount(float f) {
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine::ui
