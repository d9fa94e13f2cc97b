#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::ui {

void Sprite::setFillAmount(float f) {
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

void Sprite::MakePixelPerfect() {
    auto found = info();
    if (!found) {
        Log::Warning("Sprite.MakePixelPerfect: no size registered for '" + atlas_ + "/" + spriteName_ + "'");
        return;
    }
    // Sliced and tiled sprites stretch: only the simple and filled ones have a native size to take.
    if (type == SpriteType::Sliced || type == SpriteType::Tiled) return;
    setSize(found->size.x, found->size.y);
}

}  // namespace engine::ui
