/*
 * Sizes a texture widget from its registered texture size: 200 by 100 with a uvRect of width 0.5
 * and height 1 gives 100 by 100.
 */
#include "engine/ui/Texture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/SpriteSizes.h"

namespace engine::ui {

void Texture::MakePixelPerfect() {
    auto size = SpriteSizes::FindTexture(textureName_);
    if (!size) {
        Log::Warning("Texture.MakePixelPerfect: no size registered for '" + textureName_ + "'");
        return;
    }
    // A negative uv extent counts by its magnitude.
    setSize(size->x * std::fabs(uvRect.width), size->y * std::fabs(uvRect.height));
}

}  // namespace engine::ui
