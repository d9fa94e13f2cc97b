#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::ui {

// A canvas picture: a colour and an atlas sprite, filling its rect transform.
class Image : public Behaviour {
  public:
    Image();
    ~Image() override;

    Color color = Color::white;
    std::string atlas;
    std::string spriteName;
    // Informational for the front end; taps are caught by TapArea components.
    bool raycastTarget = true;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
