#pragma once

#include <string>
#include <string_view>

#include "engine/core/Names.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer of a named sprite, tinted, optionally mirrored, ordered by sortingOrder.
class SpriteRenderer : public Renderer {
  public:
    const std::string& sprite() const { return *sprite_; }
    // Interned (engine::Names): a name already seen copies no string.
    void setSprite(std::string_view sprite) { sprite_ = &Names::Intern(sprite); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool value) { flipX_ = value; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool value) { flipY_ = value; }

  private:
    const std::string* sprite_ = &Names::Intern({});
    Color color_ = Color::white;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
