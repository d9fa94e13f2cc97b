#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Label.h"

namespace app {

// How the front end draws a sprite: the game has no art files, so every sprite name maps to a drawn style.
enum class StyleShape {
    Panel,    // rounded face with a border; the widget's tint colours the fill
    Button,   // a raised face with a lip below it; pressed sinks it, disabled greys it
    Icon,     // a small picture (IconKind) on a transparent ground
    Bar,      // a dark track with the filled part in the fill colour
    Veil,     // a plain fill of the tint: overlays that dim what is under them
    Picture,  // a drawn scene (PictureKind) framed like a panel: the event modes' pictures
};

const char* ShapeName(StyleShape shape);

// Arrow points right, ArrowLeft left; Pointer points at the top-left corner (a hand's fingertip).
enum class IconKind {
    None,
    Coin,
    Gem,
    Fuel,
    Cell,
    Star,
    Lock,
    Badge,
    Arrow,
    ArrowLeft,
    Pointer,
    Cross,
    Plus,
    Flame,
    Infinity,
    Chest
};

// The road seen from behind the car, with what makes each event mode: barriers and a missile to weave
// through, speed streaks and a boost, a burst of shots, a road full of traffic, a heavy truck under fire.
enum class PictureKind { None, Dodge, Rush, Bullet, Freestyle, Heavy };

struct WidgetStyle {
    std::string name;
    StyleShape shape = StyleShape::Panel;
    IconKind icon = IconKind::None;
    PictureKind picture = PictureKind::None;
    // Multiplied by the widget's tint (its colour), as a tint multiplies art.
    engine::Color fill{0.35f, 0.38f, 0.48f, 1.0f};
    // Not tinted: frames keep their edge whatever colour the face takes.
    engine::Color border{0.80f, 0.84f, 0.92f, 1.0f};
    // Icons: the inner marks (facets, bolt, keyhole); bars: the track.
    engine::Color detail{0.10f, 0.11f, 0.16f, 1.0f};
    // Virtual units, like widget sizes, so strokes keep their weight at any window size.
    float borderWidth = 6.0f;
    float radius = 18.0f;
    // The contrasting colour of the face for labels on it; unset, it follows the face's brightness.
    std::optional<engine::Color> text;
};

// The table of drawn styles, read from data (data/ui/styles.json), so that screens only name sprites.
//
// Look-up of a sprite name: an exact entry of "sprites"; else the first of "families" whose pattern matches
// ('*' stands for any run of characters, so "botao*" is a prefix); else the "fallback" style, a neutral
// framed face. Names are case-sensitive.
class WidgetStyles {
  public:
    // The built-in neutral face only.
    WidgetStyles();

    // Parses the table; on an error, `error` says where and the table keeps the built-in fallback only.
    static WidgetStyles FromJson(std::string_view text, std::string* error = nullptr);
    static WidgetStyles FromFile(const std::string& path, std::string* error = nullptr);

    const WidgetStyle& Find(std::string_view spriteName) const;
    const WidgetStyle& fallback() const;
    bool Has(std::string_view styleName) const { return styles_.count(std::string(styleName)) > 0; }

    static bool Matches(std::string_view pattern, std::string_view name);

  private:
    std::map<std::string, WidgetStyle, std::less<>> styles_;
    std::map<std::string, std::string, std::less<>> sprites_;    // sprite name -> style name
    std::vector<std::pair<std::string, std::string>> families_;  // pattern -> style name, in order
    std::string fallback_ = "neutral";
    mutable std::map<std::string, const WidgetStyle*, std::less<>> resolved_;
};

// Relative luminance (sRGB), 0 black to 1 white.
float Luminance(const engine::Color& c);
// 1 (same) to 21 (black on white).
float ContrastRatio(const engine::Color& a, const engine::Color& b);
// The style's text colour, else near-black on a light face and white on a dark one.
engine::Color ContrastingColour(const engine::Color& face,
                                const std::optional<engine::Color>& styleText = {});

// The colour a label is drawn in on a face: its own, unless that cannot be read there (too little contrast,
// and no outline that contrasts either); then the face's contrasting colour. Without a face (over the
// world, or nothing) the label keeps its colour.
engine::Color ReadableLabelColour(const engine::Color& label, engine::ui::LabelEffect effect,
                                  const engine::Color& effectColour, const std::optional<engine::Color>& face,
                                  const std::optional<engine::Color>& faceText = {});

}  // namespace app
