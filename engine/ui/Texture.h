#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A widget showing a whole texture, or the part of it in uvRect (0..1 of the texture): a decoded image when
// it holds one, else the texture the name stands for.
class Texture : public Widget {
  public:
    std::shared_ptr<const Texture2D> mainTexture;
    const std::string& textureName() const { return textureName_; }
    void setTextureName(std::string_view name) { textureName_ = std::string(name); }
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // The registered texture size times the uv rect's; none registered keeps the size and warns.
    void MakePixelPerfect() override;

  private:
    std::string textureName_;
};

}  // namespace engine::ui
