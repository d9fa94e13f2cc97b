#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/TextAlignment.h"

namespace engine::ui {

// A canvas text. Always plain: what is set is what shows, markup included.
class Text : public Behaviour {
  public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view t) { text_ = std::string(t); }
    int fontSize = 28;
    Color color = Color::black;
    Alignment alignment = Alignment::Left;

  private:
    std::string text_;
};

}  // namespace engine::ui
