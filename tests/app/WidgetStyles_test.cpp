/*
 * Checks how a sprite's name is turned into the look of its widget, and how a label's colour is
 * kept readable on that look. A JSON table defines styles and the rules that map names to them;
 * the tests load it from a string or a file and ask it for names. A load reports trouble through
 * an error string and still returns a usable table. The colour rule stands apart: it takes only
 * colours and an effect and needs no table.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/WidgetStyles.h"

using app::ContrastRatio;
using app::ReadableLabelColour;
using app::WidgetStyles;
using engine::Color;
using engine::ui::LabelEffect;

namespace {

// The order of the families matters, since the first match wins. "botao_fechar2" fits both
// "botao_fechar*" and "botao*"; with those two swapped it would become a plain button.
constexpr const char* kTable = R"({
  "styles": {
    "neutral": {"shape": "panel", "fill": "#5A6178"},
    "button": {"shape": "button", "fill": "#FFB238", "text": "#3A1E02"},
    "close": {"shape": "button", "icon": "cross", "fill": "#E0523A"},
    "coin": {"shape": "icon", "icon": "coin", "fill": "#F7C948"},
    "bar": {"shape": "bar", "fill": "#5FD36A"},
    "grey": {"shape": "panel", "fill": "#808080"}
  },
  "sprites": {"botao_fechar": "close", "barra_ouro": "bar"},
  "families": [
    {"match": "botao_fechar*", "style": "close"},
    {"match": "botao*", "style": "button"},
    {"match": "barra*", "style": "bar"},
    {"match": "*ouro*", "style": "coin"},
    {"match": "a*b*c", "style": "grey"}
  ],
  "fallback": "neutral"
})";

TEST(WidgetStylesTest, ExactNamesComeFirstThenTheFirstMatchingFamilyThenTheFallback) {
    std::string error;
    const WidgetStyles table = WidgetStyles::FromJson(kTable, &error);
    ASSERT_EQ(error, "");
    struct Case {
        const char* sprite;
        const char* style;
    };
    // A star may stand for nothing: in "abc" both stars of "a*b*c" are empty, and in "aXbYc" they
    // take X and Y. "abcd" fails because the d is left over after the final c.
    const Case cases[] = {
        {"botao_fechar", "close"},   // exact
        {"botao_fechar2", "close"},  // the more specific family is listed first
        {"botao_jogar", "button"},
        {"botao", "button"},    // a prefix family matches the bare prefix
        {"barra_ouro", "bar"},  // exact beats the "*ouro*" family
        {"barra_drone", "bar"},
        {"icone_ouro_grande", "coin"},
        {"ouro", "coin"},
        {"aXbYc", "grey"},
        {"abc", "grey"},
        {"abcd", "neutral"},   // a pattern must match the whole name
        {"Botao", "neutral"},  // names are case-sensitive
        {"", "neutral"},
        {"unknown_sprite", "neutral"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.Find(c.sprite).name, c.style) << c.sprite;
        // The look-up is cached: asking again gives the same style.
        EXPECT_EQ(&table.Find(c.sprite), &table.Find(c.sprite)) << c.sprite;
    }
}

TEST(WidgetStylesTest, ABrokenTableSaysWhereAndLeavesOnlyTheNeutralFace) {
    struct Case {
        const char* json;
        const char* where;
    };
    // The expected text is the path to the faulty entry. A value that is wrong in itself is
    // reported at its field, as "styles.a.shape"; a field that is missing although the shape needs
    // it is reported at the style, as "styles.a". Unknown keys such as "colour" are errors too, so
    // a misspelt key does not pass unnoticed. References to undefined styles are caught while
    // loading, not at the first look-up.
    const Case cases[] = {
        {"not json", "parse"},
        {R"({"styles": {"a": {"shape": "hexagon"}}})", "styles.a.shape"},
        {R"({"styles": {"a": {"shape": "icon"}}})", "styles.a"},
        {R"({"styles": {"a": {"shape": "picture"}}})", "styles.a"},
        {R"({"styles": {"a": {"shape": "picture", "picture": "chess"}}})", "styles.a.picture"},
        {R"({"styles": {"a": {"fill": "#12"}}})", "styles.a.fill"},
        {R"({"styles": {"a": {"radius": -1}}})", "styles.a.radius"},
        {R"({"styles": {"a": {"colour": "#FFFFFF"}}})", "styles.a.colour"},
        {R"({"sprites": {"botao": "missing"}})", "sprites.botao"},
        {R"({"families": [{"match": "b*"}]})", "families[0].style"},
        {R"({"families": [{"style": "neutral"}]})", "families[0]"},
        {R"({"fallback": "missing"})", "fallback"},
    };
    for (const Case& c : cases) {
        std::string error;
        const WidgetStyles table = WidgetStyles::FromJson(c.json, &error);
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
        // None of these tables defines a style called "neutral", so it has to be built in. One bad
        // entry discards the whole table; nothing of it is used in part.
        EXPECT_EQ(table.Find("botao").name, "neutral") << c.json;
    }
}

TEST(WidgetStylesTest, TheShippedTableLoads) {
    std::string error;
    // The table is read from the source tree, so this test follows edits to the data file and
    // needs that folder to be present when it runs.
    const WidgetStyles table =
        WidgetStyles::FromFile(std::string(BRIMVALE_SOURCE_DIR) + "/data/ui/styles.json", &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(table.Find("a name nobody styled").name, "neutral");
    // A result other than "neutral" shows that a rule of the table matched and the name did not
    // merely fall through.
    EXPECT_NE(table.Find("botao_jogar").name, "neutral");
    // Each event mode has a picture of its own.
    for (const char* modo : {"Dodge", "Rush", "Bullet", "Freestyle", "Heavy"}) {
        const app::WidgetStyle& s = table.Find(std::string("Eventos/") + modo);
        EXPECT_EQ(s.shape, app::StyleShape::Picture) << modo;
        EXPECT_NE(s.picture, app::PictureKind::None) << modo;
    }
    EXPECT_NE(table.Find("Eventos/Dodge").picture, table.Find("Eventos/Heavy").picture);
    // The event prizes are chests, by tier.
    for (const char* bau : {"bau_evento_pequeno", "bau_evento_medio", "bau_evento_grande"})
        EXPECT_EQ(table.Find(bau).icon, app::IconKind::Chest) << bau;

    // The string is still empty from the successful load, so the message found here comes from
    // this call. The table it returns is not looked at.
    WidgetStyles::FromFile("/nonexistent/styles.json", &error);
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(WidgetStylesTest, ALabelThatCannotBeReadOnItsFaceTakesTheFacesContrastingColour) {
    const Color white = Color::white, black = Color::black;
    const Color gold(1.0f, 0.7f, 0.22f, 1.0f);
    const Color navy(0.14f, 0.19f, 0.32f, 1.0f);
    // The dark colour expected when a light face offers no text colour of its own. It has to agree
    // with the one ReadableLabelColour picks to within 1e-4 in each channel, so the two must be
    // changed together.
    const Color ink(0.08f, 0.08f, 0.10f, 1.0f);
    const Color brown(0.23f, 0.12f, 0.01f, 1.0f);
    struct Case {
        const char* what;
        Color label;
        LabelEffect effect;
        Color effectColour;
        std::optional<Color> face;
        // The style's own text colour. Left empty, the replacement is ink on a light face and
        // white on a dark one.
        std::optional<Color> faceText;
        Color expected;
    };
    // The rows follow the choice step by step. A label that reads on its face is kept, as the
    // yellow on navy is. White on gold does not, so the style's brown steps in; white on white has
    // no such colour to turn to and becomes ink. A contrasting outline saves the label's colour, a
    // shadow does not. With no face there is nothing to compare with, and the label stays as it
    // is.
    const Case cases[] = {
        {"white on white turns dark", white, LabelEffect::None, black, white, {}, ink},
        {"white on a dark panel stays", white, LabelEffect::None, black, navy, {}, white},
        {"white on gold is too faint: the style's text colour", white, LabelEffect::None, black, gold, brown,
         brown},
        {"a dark outline keeps white readable on white",
         white,
         LabelEffect::Outline,
         black,
         white,
         {},
         white},
        {"a shadow is not enough", white, LabelEffect::Shadow, black, white, {}, ink},
        {"an outline as light as the face does not help",
         white,
         LabelEffect::Outline8,
         white,
         white,
         {},
         ink},
        {"dark on dark turns white", ink, LabelEffect::None, black, navy, {}, white},
        {"a chosen colour that reads is kept",
         Color(1, 0.84f, 0.25f, 1),
         LabelEffect::None,
         black,
         navy,
         {},
         Color(1, 0.84f, 0.25f, 1)},
        {"over the world there is no face", white, LabelEffect::None, black, std::nullopt, {}, white},
    };
    for (const Case& c : cases) {
        const Color got = ReadableLabelColour(c.label, c.effect, c.effectColour, c.face, c.faceText);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4f) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4f) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4f) << c.what;
        // Outline rows are left out because there the outline carries the contrast: the white
        // label kept on a white face has none of its own. The Outline8 row stays in, since its
        // white outline does not help and the label must change to ink. Where there is no face,
        // there is no ratio to take.
        if (c.face && c.effect != LabelEffect::Outline) {
            EXPECT_GE(ContrastRatio(got, *c.face), 3.0f) << c.what;
        }
    }
    // The label's alpha (a fading pop-up) survives the change.
    EXPECT_FLOAT_EQ(ReadableLabelColour(white.WithAlpha(0.4f), LabelEffect::None, black, white).a, 0.4f);
}

}  // namespace
