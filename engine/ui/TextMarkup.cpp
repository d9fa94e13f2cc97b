/*
 * Turns bracket markup into the shown text plus a list of style runs, in one pass. ParseInto
 * copies plain characters, hands each possible tag to ReadTag, and closes the current span when
 * the style changes. The resulting spans are non-empty, in order and without gaps, so together
 * they cover the shown text. Escape does the reverse for text that must not be read as markup.
 */
#include "engine/ui/TextMarkup.h"

namespace engine::ui {
namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct Style {
    Color color;
    bool bold = false, italic = false, underline = false, strike = false;
    // Decides whether a tag starts a new span: a [b] inside bold text does not.
    bool operator==(const Style& o) const {
        return color == o.color && bold == o.bold && italic == o.italic && underline == o.underline &&
               strike == o.strike;
    }
};

// Length of the tag at text[i] ('[' there) and its effect on the style, or 0 when it is not one.
size_t ReadTag(std::string_view text, size_t i, Style& style, std::vector<Color>& colours) {
    const size_t close = text.find(']', i + 1);
    if (close == std::string_view::npos) return 0;
    const std::string_view body = text.substr(i + 1, close - i - 1);
    if (body == "-") {
        // With no earlier colour to return to, the tag changes nothing but is still swallowed.
        if (!colours.empty()) {
            style.color = colours.back();
            colours.pop_back();
        }
        return close - i + 1;
    }
    // The switches are flags, not counters: in "[b][b]x[/b]y" the y is already plain.
    if (body.size() == 1 || (body.size() == 2 && body[0] == '/')) {
        const bool on = body.size() == 1;
        bool* flag = nullptr;
        switch (body.back()) {
            case 'b':
                flag = &style.bold;
                break;
            case 'i':
                flag = &style.italic;
                break;
            case 'u':
                flag = &style.underline;
                break;
            case 's':
                flag = &style.strike;
                break;
            default:
                return 0;
        }
        *flag = on;
        return close - i + 1;
    }
    if (body.size() == 6 || body.size() == 8) {
        for (char c : body) {
            if (!IsHex(c)) return 0;
        }
        auto colour = Color::FromHex(body);
        if (!colour) return 0;
        // Pushed before the change and only once the tag is known to be valid, so [-] brings back
        // the whole previous colour, alpha included.
        colours.push_back(style.color);
        // Six digits keep the current alpha.
        style.color = body.size() == 6 ? colour->WithAlpha(style.color.a) : *colour;
        return close - i + 1;
    }
    return 0;
}

}  // namespace

TextMarkup::Result TextMarkup::Parse(std::string_view text, Color base) {
    Result out;
    ParseInto(text, base, out);
    return out;
}

void TextMarkup::ParseInto(std::string_view text, Color base, Result& out) {
    out.text.clear();
    out.spans.clear();
    out.text.reserve(text.size());
    Style style{base};
    std::vector<Color> colours;
    Style spanStyle = style;
    size_t spanBegin = 0;
    // Ends the run at the current length of the shown text. "a[b]c" gives 0..1 plain and 1..2
    // bold; in "[b][i]x" no text precedes either tag, so the only span is 0..1, bold and italic.
    auto closeSpan = [&] {
        if (out.text.size() > spanBegin) {
            out.spans.push_back({spanBegin, out.text.size(), spanStyle.color, spanStyle.bold,
                                 spanStyle.italic, spanStyle.underline, spanStyle.strike});
        }
        spanBegin = out.text.size();
        spanStyle = style;
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            // Checked before ReadTag, so "[[b]" shows "[b]" instead of switching to bold.
            if (i + 1 < text.size() && text[i + 1] == '[') {
                out.text.push_back('[');
                i += 2;
                continue;
            }
            Style next = style;
            std::vector<Color> nextColours = colours;
            if (size_t n = ReadTag(text, i, next, nextColours); n > 0) {
                style = next;
                colours = std::move(nextColours);
                if (!(style == spanStyle)) closeSpan();
                i += n;
                continue;
            }
        }
        // A '[' that starts no tag is copied alone and reading resumes right after it: "[x[b]y"
        // shows "[xy" with the y bold.
        out.text.push_back(text[i]);
        ++i;
    }
    // The last run has no tag after it to close it.
    closeSpan();
}

std::string TextMarkup::Strip(std::string_view text) {
    return Parse(text).text;
}

std::string TextMarkup::Escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        out.push_back(c);
        // A ']' needs no doubling, as it only matters after a '[' that opens a tag.
        if (c == '[') out.push_back('[');
    }
    return out;
}

}  // namespace engine::ui
