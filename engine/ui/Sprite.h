#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/SpriteSizes.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A widget showing one sprite of an atlas. Filled sprites show fillAmount of themselves along
// fillDirection (bars, timers); invertFill fills from the other end.
class Sprite : public Widget {
  public:
    const std::string& atlas() const { return atlas_; }
    void setAtlas(std::string_view atlas) { atlas_ = std::string(atlas); }
    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string_view name) { spriteName_ = std::string(name); }

    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void setFillAmount(float f);

    // The registered native size and border, if any.
    std::optional<SpriteInfo> info() const { return SpriteSizes::Find(atlas_, spriteName_); }
    // Native size from SpriteSizes; a sprite without one keeps its size and logs a warning.
    void MakePixelPerfect() override;

  private:
    std::string atlas_;
    std::string spriteName_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
