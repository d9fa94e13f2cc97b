/*
 * Turns the source text into the shown text with its coloured spans, then fits the widget to it.
 * Changes of text, markup support or colour go through Process, which ends in ApplyOverflow;
 * changes of font size or overflow mode need only the latter. Sizes are estimated from code point
 * counts, not from glyphs.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kAdvance = 0.5f;  // of the font size, per character

// Calls f with the code points of each line (UTF-8 continuation bytes do not count), without a list: labels
// are measured on every change of their text, counters every frame.
template <typename F>
void ForEachLineLength(std::string_view text, F&& f) {
    int n = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            f(n);
            n = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    // The last line has no newline to end it. An empty text therefore still reports one line, of
    // length 0.
    f(n);
}

}  // namespace

void Label::setText(std::string_view text) {
    plain_ = false;
    plainSource_.clear();
    text_.assign(text);
    Process();
}

void Label::setPlainText(std::string_view text) {
    plain_ = true;
    plainSource_ = std::string(text);
    // The unescaped source is kept beside text_, so that switching markup support can rebuild
    // text_ from it without escaping twice.
    text_ = supportMarkup_ ? TextMarkup::Escape(text) : plainSource_;
    Process();
}

void Label::setSupportMarkup(bool on) {
    if (on == supportMarkup_) return;
    supportMarkup_ = on;
    // A plain text stays plain either way.
    if (plain_) text_ = on ? TextMarkup::Escape(plainSource_) : plainSource_;
    Process();
}

void Label::setColor(const Color& c) {
    Widget::setColor(c);
    // The spans hold colours taken from the widget's, so they have to be built again.
    Process();
}

void Label::setFontSize(int size) {
    fontSize_ = std::max(1, size);
    ApplyOverflow();
}

void Label::setOverflow(Overflow o) {
    overflow_ = o;
    ApplyOverflow();
}

void Label::Process() {
    if (supportMarkup_) {
        // Parsed into the last result's storage: counters change their text every frame.
        TextMarkup::Result parsed{std::move(processed_), std::move(spans_)};
        TextMarkup::ParseInto(text_, color(), parsed);
        processed_ = std::move(parsed.text);
        spans_ = std::move(parsed.spans);
    } else {
        processed_ = text_;
        spans_.clear();
        if (!processed_.empty()) spans_.push_back({0, processed_.size(), color()});
    }
    ApplyOverflow();
}

Vector2 Label::printedSize() const {
    int longest = 0;
    size_t count = 0;
    ForEachLineLength(processed_, [&](int n) {
        longest = std::max(longest, n);
        ++count;
    });
    // The limit cuts the height only; the width still comes from the longest of all lines.
    if (maxLineCount > 0) count = std::min(count, static_cast<size_t>(maxLineCount));
    const float size = static_cast<float>(fontSize_);
    // At font size 28 without spacing, "abcd\nab" measures 4 * 14 = 56 wide and 2 * 28 = 56 high.
    const float w = static_cast<float>(longest) * (size * kAdvance + spacingX);
    const float h = processed_.empty() ? 0.0f : static_cast<float>(count) * (size + spacingY);
    return {w, h};
}

int Label::finalFontSize() const {
    if (overflow_ != Overflow::ShrinkContent) return fontSize_;
    const Vector2 printed = printedSize();
    float scale = 1.0f;
    if (printed.x > width() && printed.x > 0.0f) scale = std::min(scale, width() / printed.x);
    if (printed.y > height() && printed.y > 0.0f) scale = std::min(scale, height() / printed.y);
    // The smaller of both scales wins. A printed width of 112 in a width of 84 gives 0.75, so size
    // 28 becomes 21; rounding down keeps the estimate from exceeding the box.
    return std::max(1, static_cast<int>(std::floor(static_cast<float>(fontSize_) * scale)));
}

void Label::ApplyOverflow() {
    if (overflow_ == Overflow::ResizeFreely) {
        const Vector2 printed = printedSize();
        setSize(printed.x, printed.y);
    } else if (overflow_ == Overflow::ResizeHeight) {
        // Lines wrap at the width.
        const float advance = static_cast<float>(fontSize_) * kAdvance + spacingX;
        // Negative spacing can make the advance zero or less; one character per line then avoids a
        // bad division.
        const int perLine = advance > 0.0f ? std::max(1, static_cast<int>(width() / advance)) : 1;
        int lines = 0;
        // Rounds up: 10 characters at 4 per line give (10 + 3) / 4 = 3 lines. An empty line would
        // give 0, but still takes one.
        ForEachLineLength(processed_, [&](int n) { lines += std::max(1, (n + perLine - 1) / perLine); });
        if (maxLineCount > 0) lines = std::min(lines, maxLineCount);
        setHeight(processed_.empty()
                      ? 0.0f
                      : static_cast<float>(lines) * (static_cast<float>(fontSize_) + spacingY));
    }
}

void Label::MakePixelPerfect() {
    const Vector2 printed = printedSize();
    setSize(printed.x, printed.y);
}

}  // namespace engine::ui
