#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// What a label does when its text does not fit: shrink the font, cut it off, grow to fit, or grow in
// height only (wrapping at the width).
enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class LabelEffect { None, Shadow, Outline, Outline8 };

// A text widget. Game texts (localised strings) may carry markup (see TextMarkup), read only when
// supportMarkup is on. Outside text (player names, texts from a server) must go through setPlainText,
// which escapes it: it always shows literally, never as markup. processedText() is what is shown.
//
// Headless there is no font: printedSize() estimates half the font size per character and the font size
// per line, enough for the overflow modes to behave.
class Label : public Widget {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void setPlainText(std::string_view text);
    // Set through setPlainText (and not replaced since).
    bool isPlainText() const { return plain_; }

    bool supportMarkup() const { return supportMarkup_; }
    void setSupportMarkup(bool on);

    const std::string& processedText() const { return processed_; }
    // Styled runs of processedText() (one run without markup).
    const std::vector<TextSpan>& spans() const { return spans_; }

    void setColor(const Color& c) override;

    int fontSize() const { return fontSize_; }
    // At least 1.
    void setFontSize(int size);
    // The size after ShrinkContent.
    int finalFontSize() const;
    std::string font;
    LabelEffect effect = LabelEffect::None;
    Color effectColor = Color::black;
    Vector2 effectDistance{1.0f, 1.0f};
    Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow o);
    Alignment alignment = Alignment::Automatic;
    // 0 is unlimited.
    int maxLineCount = 0;
    float spacingX = 0.0f;
    float spacingY = 0.0f;

    // Estimated size of the shown text at the font size, without wrapping.
    Vector2 printedSize() const;
    void MakePixelPerfect() override;

  private:
    void Process();
    void ApplyOverflow();

    std::string text_;
    std::string plainSource_;
    std::string processed_;
    std::vector<TextSpan> spans_;
    bool supportMarkup_ = true;
    bool plain_ = false;
    int fontSize_ = 28;
    Overflow overflow_ = Overflow::ShrinkContent;
};

}  // namespace engine::ui
