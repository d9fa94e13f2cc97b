/*
 * Reads a JSON table of widget styles and picks the style for a sprite name, then chooses label
 * colours that can be read on a painted face. Loading checks every name against the styles already
 * read, so a lookup can follow it without checking again. Any error while loading yields a table
 * with just the neutral style, plus a message if the caller wants one. Lookups try an exact sprite
 * name, then the family patterns in order, then the fallback, and remember the answer. The colour
 * functions at the end are independent of the table and build on relative luminance.
 */
#include "app/WidgetStyles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Also a key of the table: a file may define a style of this name, which then replaces the
// built-in one.
constexpr const char* kNeutral = "neutral";

// The face a name without a style gets: a slate panel with a light frame, so the tint still shows.
WidgetStyle NeutralStyle() {
    WidgetStyle s;
    s.name = kNeutral;
    return s;
}

// Holds enum values as int so that one ByName serves the three tables; the caller casts back to
// the enum its table was made from.
struct Named {
    const char* name;
    int value;
};

constexpr Named kShapes[] = {
    {"panel", static_cast<int>(StyleShape::Panel)}, {"button", static_cast<int>(StyleShape::Button)},
    {"icon", static_cast<int>(StyleShape::Icon)},   {"bar", static_cast<int>(StyleShape::Bar)},
    {"veil", static_cast<int>(StyleShape::Veil)},   {"picture", static_cast<int>(StyleShape::Picture)},
};

// None has no entry here or in kIcons, so a file cannot ask for it by name.
constexpr Named kPictures[] = {
    {"dodge", static_cast<int>(PictureKind::Dodge)},
    {"rush", static_cast<int>(PictureKind::Rush)},
    {"bullet", static_cast<int>(PictureKind::Bullet)},
    {"freestyle", static_cast<int>(PictureKind::Freestyle)},
    {"heavy", static_cast<int>(PictureKind::Heavy)},
};

constexpr Named kIcons[] = {
    {"coin", static_cast<int>(IconKind::Coin)},
    {"gem", static_cast<int>(IconKind::Gem)},
    {"fuel", static_cast<int>(IconKind::Fuel)},
    {"cell", static_cast<int>(IconKind::Cell)},
    {"star", static_cast<int>(IconKind::Star)},
    {"lock", static_cast<int>(IconKind::Lock)},
    {"badge", static_cast<int>(IconKind::Badge)},
    {"arrow", static_cast<int>(IconKind::Arrow)},
    {"arrow_left", static_cast<int>(IconKind::ArrowLeft)},
    {"pointer", static_cast<int>(IconKind::Pointer)},
    {"cross", static_cast<int>(IconKind::Cross)},
    {"plus", static_cast<int>(IconKind::Plus)},
    {"flame", static_cast<int>(IconKind::Flame)},
    {"infinity", static_cast<int>(IconKind::Infinity)},
    {"chest", static_cast<int>(IconKind::Chest)},
};

// `where` is the path of the value in the file, such as "styles.gold.icon", so the message leads
// straight to the entry. Names must match exactly, capitals included.
template <size_t N>
int ByName(const Named (&table)[N], const std::string& name, const std::string& where) {
    for (const Named& n : table)
        if (name == n.name) return n.value;
    throw std::runtime_error(where + ": unknown name \"" + name + "\"");
}

// A value that is not a string and a string that is no colour both end in the same error.
engine::Color ReadColour(const Json& j, const std::string& where) {
    if (j.is_string()) {
        if (auto c = engine::Color::FromHex(j.get<std::string>())) return *c;
    }
    throw std::runtime_error(where + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

float ReadNumber(const Json& j, const std::string& where) {
    // The type is tested first because get<double> on another type throws the library's own error,
    // without the path.
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0)
        throw std::runtime_error(where + ": expected a number of 0 or more");
    return j.get<float>();
}

WidgetStyle ReadStyle(const std::string& name, const Json& j) {
    const std::string where = "styles." + name;
    if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
    // Members left out keep the built-in neutral values, even if the file has redefined the
    // "neutral" style.
    WidgetStyle s = NeutralStyle();
    s.name = name;
    // An unknown member is an error, so a misspelt one is not silently dropped. Only "about" is
    // skipped, whatever it holds, which leaves room for notes.
    for (const auto& [key, value] : j.items()) {
        const std::string at = where + "." + key;
        if (key == "shape") {
            s.shape = static_cast<StyleShape>(
                ByName(kShapes, value.is_string() ? value.get<std::string>() : "", at));
        } else if (key == "icon") {
            s.icon =
                static_cast<IconKind>(ByName(kIcons, value.is_string() ? value.get<std::string>() : "", at));
        } else if (key == "picture") {
            s.picture = static_cast<PictureKind>(
                ByName(kPictures, value.is_string() ? value.get<std::string>() : "", at));
        } else if (key == "fill") {
            s.fill = ReadColour(value, at);
        } else if (key == "border") {
            s.border = ReadColour(value, at);
        } else if (key == "detail") {
            s.detail = ReadColour(value, at);
        } else if (key == "text") {
            s.text = ReadColour(value, at);
        } else if (key == "borderWidth") {
            s.borderWidth = ReadNumber(value, at);
        } else if (key == "radius") {
            s.radius = ReadNumber(value, at);
        } else if (key != "about") {
            throw std::runtime_error(at + ": unknown member");
        }
    }
    // Checked after the loop because members may come in any order. The reverse is allowed: an
    // icon given to another shape is simply kept.
    if (s.shape == StyleShape::Icon && s.icon == IconKind::None)
        throw std::runtime_error(where + ": an icon style needs \"icon\"");
    if (s.shape == StyleShape::Picture && s.picture == PictureKind::None)
        throw std::runtime_error(where + ": a picture style needs \"picture\"");
    return s;
}

}  // namespace

// The reverse of reading "shape", from the same table; a value outside the table gives "panel".
const char* ShapeName(StyleShape shape) {
    for (const Named& n : kShapes)
        if (n.value == static_cast<int>(shape)) return n.name;
    return "panel";
}

// Even an empty table holds the neutral style, so failed loads still return something to draw
// with.
WidgetStyles::WidgetStyles() {
    styles_.emplace(kNeutral, NeutralStyle());
}

// All or nothing: each problem is thrown and caught at the end, so a half-read table never gets
// out. `error` may be null.
WidgetStyles WidgetStyles::FromJson(std::string_view text, std::string* error) {
    WidgetStyles table;
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) throw std::runtime_error("expected an object");
        // Styles are read before the sections that refer to them, wherever they stand in the text,
        // because `known` looks them up in the table.
        if (auto it = j.find("styles"); it != j.end()) {
            if (!it->is_object()) throw std::runtime_error("styles: expected an object");
            for (const auto& [name, value] : it->items())
                table.styles_.insert_or_assign(name, ReadStyle(name, value));
        }
        // Lets a name through only if its style exists. Find and fallback() depend on this, as
        // they use the found entry without testing it.
        auto known = [&](const Json& v, const std::string& where) {
            if (!v.is_string() || !table.Has(v.get<std::string>()))
                throw std::runtime_error(where + ": names no style of the table");
            return v.get<std::string>();
        };
        if (auto it = j.find("sprites"); it != j.end()) {
            if (!it->is_object()) throw std::runtime_error("sprites: expected an object");
            for (const auto& [name, value] : it->items())
                table.sprites_[name] = known(value, "sprites." + name);
        }
        if (auto it = j.find("families"); it != j.end()) {
            if (!it->is_array()) throw std::runtime_error("families: expected an array");
            // An array, since order matters: Find takes the first pattern that matches, so narrow
            // patterns belong before wide ones.
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& f = (*it)[i];
                const std::string where = "families[" + std::to_string(i) + "]";
                if (!f.is_object() || !f.contains("match") || !f["match"].is_string())
                    throw std::runtime_error(where + ": expected {\"match\": pattern, \"style\": name}");
                // A missing "style" is read as null, which `known` refuses since it is not a
                // string.
                table.families_.emplace_back(f["match"].get<std::string>(),
                                             known(f.value("style", Json()), where + ".style"));
            }
        }
        if (auto it = j.find("fallback"); it != j.end()) table.fallback_ = known(*it, "fallback");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return WidgetStyles();
    }
    // An empty message means success; FromFile relies on this to decide whether to put the path in
    // front.
    if (error) error->clear();
    return table;
}

WidgetStyles WidgetStyles::FromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return WidgetStyles();
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string why;
    // An empty file ends here as a parse error, since empty text is not valid JSON.
    WidgetStyles table = FromJson(ss.str(), &why);
    if (error) *error = why.empty() ? std::string() : path + ": " + why;
    return table;
}

// With "a*b" and "abcb", the first b uses up the pattern too early. The star then takes "b" and
// next "bc", after which the last b matches and the result is true.
bool WidgetStyles::Matches(std::string_view pattern, std::string_view name) {
    // Glob with '*' only: greedy match with backtracking to the last star.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        // The star is tested before plain characters, so a '*' in the pattern is always a
        // wildcard. It begins by standing for nothing.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching restarts behind
            // it. `mark` only moves forward, so the loop ends.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over may stand for nothing, but any other character left over means no match. An
    // empty pattern matches only an empty name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

const WidgetStyle& WidgetStyles::fallback() const {
    // Needs fallback_ to name an entry of styles_; loading only ever sets it to a name that passed
    // `known`.
    return styles_.find(fallback_)->second;
}

// Though const, it adds to resolved_ on the first lookup of a name, so threads sharing a table
// must take turns. The stored pointers lead into styles_, whose entries must stay in place from
// then on.
const WidgetStyle& WidgetStyles::Find(std::string_view spriteName) const {
    if (auto it = resolved_.find(spriteName); it != resolved_.end()) return *it->second;
    const WidgetStyle* style = &fallback();
    if (auto it = sprites_.find(spriteName); it != sprites_.end()) {
        style = &styles_.find(it->second)->second;
    } else {
        for (const auto& [pattern, name] : families_) {
            if (Matches(pattern, spriteName)) {
                style = &styles_.find(name)->second;
                break;
            }
        }
    }
    resolved_.emplace(std::string(spriteName), style);
    return *style;
}

// Undoes the sRGB curve for each channel before weighing them, so a grey of 0.5 counts as about
// 0.21, not 0.5. The weights add up to 1, and alpha plays no part.
float Luminance(const engine::Color& c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The order of the arguments does not matter. Equal colours give 1, black and white give 1.05 /
// 0.05 = 21, and the added 0.05 keeps the divisor above zero.
float ContrastRatio(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color ContrastingColour(const engine::Color& face, const std::optional<engine::Color>& styleText) {
    if (styleText) return *styleText;
    // Whichever of the two gives more contrast: dark ink on light faces, white on dark ones.
    const engine::Color ink(0.08f, 0.08f, 0.10f, 1.0f);
    return ContrastRatio(face, ink) >= ContrastRatio(face, engine::Color::white) ? ink : engine::Color::white;
}

// Keeps the label's own colour where it can and replaces it only when neither it nor its outline
// stands out. White on pure yellow has a contrast of about 1.07, so without a strong outline or a
// style colour it turns to dark ink.
engine::Color ReadableLabelColour(const engine::Color& label, engine::ui::LabelEffect effect,
                                  const engine::Color& effectColour, const std::optional<engine::Color>& face,
                                  const std::optional<engine::Color>& faceText) {
    if (!face) return label;
    // Three to one is the least contrast large text reads at.
    constexpr float kReadable = 3.0f;
    if (ContrastRatio(label, *face) >= kReadable) return label;
    const bool outlined =
        effect == engine::ui::LabelEffect::Outline || effect == engine::ui::LabelEffect::Outline8;
    // An outline counts only if it is more than half opaque and itself stands out from the face,
    // since it then carries the letters' shape.
    if (outlined && effectColour.a > 0.5f && ContrastRatio(effectColour, *face) >= kReadable) return label;
    // The new colour takes over the label's alpha, so a label that is fading keeps fading.
    return ContrastingColour(*face, faceText).WithAlpha(label.a);
}

}  // namespace app
