#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/TextRenderer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizationTable.h"
#include "game/ui/ModelagemDeTexto.h"

#if BRIMVALE_HAVE_SDL

namespace {

std::string Hex(const std::vector<uint32_t>& cps) {
    std::string out;
    for (uint32_t cp : cps) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, " U+%04X", cp);
        out += buffer;
    }
    return out;
}

}  // namespace

TEST(TextGlyphs, ACharacterNoWindowFontHasIsFound) {
    app::TextRenderer text(nullptr);
    ASSERT_TRUE(text.ready()) << "no window font installed (scripts/setup)";
    // Hangul is in only one of the fallbacks, kana and Han in both.
    EXPECT_TRUE(text.MissingGlyphs("PLAY\n\uAC8C\uC784 \u30D7\u30EC\u30A4 \u8A2D\u5B9A").empty());
    // An unassigned character would be drawn as a box, however often it comes.
    EXPECT_EQ(text.MissingGlyphs("A\u0378B\u0378"), (std::vector<uint32_t>{0x0378}));
}

// Every text of every table, as the labels show it (Arabic shaped into presentation forms, Hindi with its
// vowel sign moved, and as written for the labels the renderer shapes), has a glyph in the window fonts.
TEST(TextGlyphs, EveryTableTextIsDrawnWithoutBoxes) {
    app::TextRenderer text(nullptr);
    ASSERT_TRUE(text.ready()) << "no window font installed (scripts/setup)";
    const std::filesystem::path folder = std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "localization";
    for (std::string_view language : engine::Localization::kLanguages) {
        std::ifstream in(folder / (std::string(language) + ".json"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const auto parsed = engine::LocalizationTable::Parse(bytes.str());
        ASSERT_TRUE(parsed.error.empty()) << language << ": " << parsed.error;
        ASSERT_FALSE(parsed.texts.empty()) << language;
        for (const auto& [key, written] : parsed.texts) {
            std::vector<std::string> shown = {written};
            if (language == "Arabic") {
                std::vector<std::string> quebra;
                shown.push_back(ModelagemDeTexto::CorrigeArabe(written, quebra));
            } else if (language == "Hindi") {
                shown.push_back(ModelagemDeTexto::CorrigeHindi(written));
            }
            for (const std::string& s : shown)
                EXPECT_TRUE(text.MissingGlyphs(s).empty())
                    << language << " \"" << key << "\" has no glyph for" << Hex(text.MissingGlyphs(s)) << ": "
                    << s;
        }
    }
}

// A line that reads right to left is drawn from its end: a step count, a number or a Latin numeral sits
// where an Arabic reader meets it, and the punctuation between takes the line's direction. Lines that read
// left to right, and Arabic the game already turned into drawing order, stay as written.
TEST(TextDrawOrder, ArabicLinesPutNumbersAndLatinWhereTheyAreRead) {
    const std::string nome = "\u0627\u0646\u0641\u062C\u0627\u0631 \u0631\u0623\u0633";  // a mission's name
    const std::string colete = "\u0627\u062C\u0645\u0639 ";                              // "collect "
    const std::string moedas = "\u0639\u0645\u0644\u0629";                               // "coins"
    std::vector<std::string> quebra;
    const std::string corrigido = ModelagemDeTexto::CorrigeArabe(nome, quebra);
    struct Case {
        std::string line;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"1/10: " + nome, {nome, " :", "1/10"}},
        {nome + " III", {"III", nome + " "}},
        {colete + "25 " + moedas, {moedas, " ", "25", colete}},
        {"25 " + moedas, {moedas, " ", "25"}},
        {"+60% " + moedas, {moedas, " ", "60%", "+"}},
        {"1/10: New Year Blast", {"1/10: New Year Blast"}},
        {corrigido, {corrigido}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::TextRenderer::DrawOrder(c.line), c.drawn) << c.line;
}

// A label that shrinks to its place is drawn smaller where its real text is wider than the place, on one
// line: wrapped, "COLLECT" came out as "COLLE" over "CT".
TEST(TextFit, AShrinkingLabelIsDrawnSmallerOnOneLineInsideItsWidth) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer) << SDL_GetError();
    {
        app::TextRenderer text(renderer);
        ASSERT_TRUE(text.ready()) << "no window font installed (scripts/setup)";
        app::TextDraw draw;
        draw.text = "COLLECT";
        draw.colour = engine::Color::white;
        draw.pixelSize = 64;
        draw.fitWidth = 120.0f;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        text.Draw(draw, SDL_FRect{90, 50, 120, 100});
        SDL_RenderFlush(renderer);
        int left = 300, right = -1, top = 200, bottom = -1;
        const auto* px = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                if (px[y * surface->pitch + x * 4] > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_GE(left, 89);
        EXPECT_LE(right, 210);
        EXPECT_LT(bottom - top, 40) << "more than one line";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

#endif
