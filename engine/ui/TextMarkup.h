#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

// A run of shown text with one style; begin and end are byte offsets into the shown text.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
    Color color = Color::white;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// The markup of game texts: [RRGGBB] or [RRGGBBAA] starts a colour, [-] goes back to the previous one,
// [b] [i] [u] [s] and [/b] [/i] [/u] [/s] switch bold, italic, underline and strike-through. "[[" is a
// literal '['. Anything else in brackets is shown as it is.
class TextMarkup {
  public:
    struct Result {
        std::string text;
        std::vector<TextSpan> spans;
    };
    static Result Parse(std::string_view text, Color base = Color::white);
    // The same into `out`, reusing its storage: labels parse on every change of their text.
    static void ParseInto(std::string_view text, Color base, Result& out);
    // The shown text only.
    static std::string Strip(std::string_view text);
    // A text that shows `plain` literally when parsed: every '[' doubled.
    static std::string Escape(std::string_view plain);
};

}  // namespace engine::ui
