#include <gtest/gtest.h>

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

#endif
