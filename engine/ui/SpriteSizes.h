#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine::ui {

// The native size of an atlas sprite, and the border a sliced sprite keeps unstretched (x left, y bottom,
// z right, w top).
struct SpriteInfo {
    Vector2 size;
    Vector4 border;
};

// Native sizes of sprites and textures by name, registered at start-up from the game's catalogs (headless
// there are no image files to measure). Main thread.
class SpriteSizes {
  public:
    static void Register(std::string_view atlas, std::string_view sprite, Vector2 size, Vector4 border = {});
    static std::optional<SpriteInfo> Find(std::string_view atlas, std::string_view sprite);
    static void RegisterTexture(std::string_view texture, Vector2 size);
    static std::optional<Vector2> FindTexture(std::string_view texture);
    static void Clear();
};

}  // namespace engine::ui
