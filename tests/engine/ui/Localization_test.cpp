/*
 * Checks how a key becomes a text: from the current language's JSON table, else the English one,
 * else the key itself, with warnings counted through a captured log. Each fixture test writes its
 * tables into a temporary folder, picks a language and then asks for texts. Tables are read when a
 * text is first needed, so a file has to be in place before the first Get, and changing the folder
 * makes them be read anew. The tests without the fixture cover the locale mapping, the system
 * language and the tables in the source tree.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Localization.h"

namespace fs = std::filesystem;
using engine::Localization;

namespace {

// Gives a test its own folder and log. The engine starts before Localization is pointed at the
// folder, and the capture begins last, so the warning counts start from zero.
class LocalizationTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brimvale-l10n-XXXXXX").string();
        // mkdtemp writes the real name over the trailing X characters, which is why it gets the
        // string's own buffer and why dir_ is set afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::Engine::Initialize();
        Localization::SetFolder(dir_);
        log_ = std::make_shared<engine::CaptureLogSink>();
        sink_.emplace(log_);
    }
    void TearDown() override {
        // Undone in reverse order: the capture ends while the engine is still up.
        sink_.reset();
        engine::Engine::Shutdown();
        std::error_code ec;
        // The overload with an error code doesn't throw on a failed removal, so cleanup can't fail
        // the test.
        fs::remove_all(dir_, ec);
    }
    void WriteTable(const std::string& language, const std::string& json) const {
        // The temporary stream closes at the end of the statement, so the whole table is on disk
        // before anything reads it.
        std::ofstream(dir_ / (language + ".json"), std::ios::binary) << json;
    }
    size_t Warnings() const { return log_->Count(engine::LogLevel::Warning); }

    fs::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
    std::optional<engine::ScopedLogSink> sink_;
};

TEST_F(LocalizationTest, TextComesFromTheLanguageThenEnglishThenTheKeyWithOneWarningPerKey) {
    WriteTable("English", R"({"voce": "You", "jogar": "Play"})");
    WriteTable("Portuguese", R"({"voce": "Você"})");
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Localization::Get("voce"), "You");

    ASSERT_TRUE(Localization::SetLanguage("Portuguese"));
    EXPECT_EQ(Localization::Get("voce"), "Você");
    EXPECT_EQ(Warnings(), 0u);
    // Untranslated: the English text, and one warning however often the screen asks.
    EXPECT_EQ(Localization::Get("jogar"), "Play");
    EXPECT_EQ(Localization::Get("jogar"), "Play");
    // Format shares the record of keys already reported, so asking this way adds no second
    // warning.
    EXPECT_EQ(Localization::Format("jogar"), "Play");
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "no Portuguese text for key 'jogar'"));

    EXPECT_EQ(Localization::Get("semTexto"), "semTexto");
    EXPECT_EQ(Localization::Get("semTexto"), "semTexto");
    // The key is missing from both Portuguese and English, yet that costs one warning, not one per
    // table.
    EXPECT_EQ(Warnings(), 2u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "no text for key 'semTexto'"));
    EXPECT_EQ(Localization::Get("outra"), "outra");
    EXPECT_EQ(Warnings(), 3u);

    // Another language that lacks the same key says so once more; English itself never falls back.
    WriteTable("Spanish", R"({"voce": "Tú"})");
    ASSERT_TRUE(Localization::SetLanguage("Spanish"));
    EXPECT_EQ(Localization::Get("jogar"), "Play");
    // The four so far: jogar in Portuguese, semTexto, outra, and jogar in Spanish.
    EXPECT_EQ(Warnings(), 4u);
    ASSERT_TRUE(Localization::SetLanguage("English"));
    EXPECT_EQ(Localization::Get("jogar"), "Play");
    EXPECT_EQ(Warnings(), 4u);
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndTheLanguageStays) {
    // There is no German table here. A language is accepted by its name, whether or not a file
    // exists for it.
    ASSERT_TRUE(Localization::SetLanguage("German"));
    // Names must match exactly: a different case is refused, and so is a name that would lead out
    // of the folder if used as a path.
    for (const char* name : {"Polish", "", "german", "../English"}) {
        EXPECT_FALSE(Localization::SetLanguage(name)) << name;
        EXPECT_EQ(Localization::language(), "German");
    }
    // One per refused name. The absent German table adds none, because no text was asked for.
    EXPECT_EQ(Warnings(), 4u);
}

TEST_F(LocalizationTest, MissingOrBrokenTablesFallBackToEnglish) {
    WriteTable("English", R"({"voce": "You", "titulo": "Title"})");
    WriteTable("French", R"({"voce": "Toi")");  // cut short
    WriteTable("German", R"({"voce": 3, "titulo": "Titel"})");

    ASSERT_TRUE(Localization::SetLanguage("French"));
    // A table that doesn't parse is dropped whole: "Toi" stands before the cut but isn't used.
    EXPECT_EQ(Localization::Get("voce"), "You");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "French.json"));

    ASSERT_TRUE(Localization::SetLanguage("German"));
    EXPECT_EQ(Localization::Get("voce"), "You");  // not a text: skipped
    // One bad entry costs just that entry; the rest of the table still serves.
    EXPECT_EQ(Localization::Get("titulo"), "Titel");

    ASSERT_TRUE(Localization::SetLanguage("Dutch"));  // no file at all
    EXPECT_EQ(Localization::Get("titulo"), "Title");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "Dutch"));
}

TEST_F(LocalizationTest, AKeyGivenTwiceKeepsItsFirstTextAndIsNamedInAWarning) {
    ASSERT_TRUE(Localization::SetLanguage("English"));
    // Choosing English above has not read the table yet, so this file is the one the first Get
    // sees. It repeats two keys at the top level and hides another "voce" inside an object, which
    // must not replace the outer text.
    WriteTable("English", R"({"carregando": "Loading...", "voce": "You", "carregando": "Loading…",)"
                          R"( "menu": {"voce": "nested"}, "voce": "Player"})");
    EXPECT_EQ(Localization::Get("carregando"), "Loading...");
    EXPECT_EQ(Localization::Get("voce"), "You");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "key 'carregando' more than once"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "key 'voce' more than once"));
    EXPECT_EQ(Warnings(), 3u);  // the two keys and the member that is not a text
}

TEST_F(LocalizationTest, FormatFillsPlaceholdersAndKeepsABadTextAsItIs) {
    WriteTable("English", R"({"nivel": "Level {0} of {1}", "quebrado": "Level {0"})");
    EXPECT_EQ(Localization::Format("nivel", 3, 30), "Level 3 of 30");
    // Placeholders take any mix of types: here a string and a floating-point number.
    EXPECT_EQ(Localization::Format("nivel", "A", 1.5), "Level A of 1.5");
    EXPECT_EQ(Warnings(), 0u);
    // The unclosed brace makes the text unusable as a format, so it comes back unfilled with a
    // warning instead of an exception. Too few arguments end the same way, which makes two
    // warnings.
    EXPECT_EQ(Localization::Format("quebrado", 3), "Level {0");
    EXPECT_EQ(Localization::Format("nivel", 3), "Level {0} of {1}");  // too few arguments
    EXPECT_EQ(Warnings(), 2u);
}

TEST_F(LocalizationTest, SettingTheFolderReadsTablesAgain) {
    WriteTable("English", R"({"voce": "You"})");
    EXPECT_EQ(Localization::Get("voce"), "You");
    const fs::path other = dir_ / "other";
    // Placed inside dir_, so TearDown removes it as well.
    fs::create_directories(other);
    std::ofstream(other / "English.json") << R"({"voce": "Thou"})";
    Localization::SetFolder(other);
    EXPECT_EQ(Localization::Folder(), other);
    // The English table was already loaded, so "Thou" can appear only if changing the folder
    // discards it.
    EXPECT_EQ(Localization::Get("voce"), "Thou");
}

TEST_F(LocalizationTest, FolderDefaultsToBesideTheSettingsRecords) {
    engine::Settings::SetFolder(dir_ / "settings");
    // Drops the folder given in SetUp; while that is set, the default can't be seen. The default
    // is a sibling of the settings folder, not a child of it.
    Localization::Reset();
    EXPECT_EQ(Localization::Folder(), dir_ / "localization");
}

TEST(LocalizationLocale, PosixLocalesMapToInterfaceLanguages) {
    // The leading code decides, and what follows "_", "." or "@" is mostly ignored. Chinese is the
    // exception: CN and SG mean simplified, TW, HK and Hant traditional. Older or split codes
    // share a language: "in" and "id" are both Indonesian, "nb" and "nn" both Norwegian. Codes
    // without an interface language, such as "pl", give English.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "Portuguese"},
        {"en_US.UTF-8", "English"},
        {"es_ES", "Spanish"},
        {"fr_CA.UTF-8", "French"},
        {"de_DE@euro", "German"},
        {"id_ID", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"ja_JP.eucJP", "Japanese"},
        {"ar_EG", "Arabic"},
        {"hi_IN", "Hindi"},
        {"vi_VN", "Vietnamese"},
        {"ms_MY", "Malay"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"pl_PL.UTF-8", "English"},
        {"C", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"p", "English"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Localization::LanguageOfLocale(locale), language) << locale;
    }
}

TEST(LocalizationLocale, SystemLanguageIsTheSettingElseLang) {
    engine::Engine::Initialize();
    const char* old = std::getenv("LANG");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Localization::SystemLanguage(), "Korean");
    Localization::SetSystemLanguage("Polish");
    // The setting wins over LANG and is handed back as given, even though Polish isn't an
    // interface language that SetLanguage would accept.
    EXPECT_EQ(Localization::SystemLanguage(), "Polish");
    Localization::SetSystemLanguage("");
    ::unsetenv("LANG");
    EXPECT_EQ(Localization::SystemLanguage(), "English");
    // Puts LANG back for later tests in the same process. If it was unset at the start, it is
    // already unset again here.
    if (saved) ::setenv("LANG", saved->c_str(), 1);
    engine::Engine::Shutdown();
}

// The tables we ship: every interface language has its own name for the player.
TEST(LocalizationTables, EveryLanguageHasItsDefaultPlayerName) {
    engine::Engine::Initialize();
    Localization::SetFolder(fs::path(BRIMVALE_SOURCE_DIR) / "data" / "localization");
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink sink(log);
    for (std::string_view language : Localization::kLanguages) {
        // The file is opened directly first, because Localization would cover a missing one with
        // the English text.
        std::ifstream in(Localization::Folder() / (std::string(language) + ".json"), std::ios::binary);
        ASSERT_TRUE(in) << language;
        // With exceptions off, a broken file yields a discarded value, which the object check
        // below turns into a failure naming the language.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object()) << language;
        ASSERT_TRUE(Localization::SetLanguage(language));
        const std::string voce = Localization::Get("voce");
        EXPECT_FALSE(voce.empty()) << language;
        // Getting the key back means that no table had the text; getting "You" for another
        // language means the English text came through.
        EXPECT_NE(voce, "voce") << language;
        if (language != "English") {
            EXPECT_NE(voce, "You") << language;
        }
    }
    // Covers the whole loop: a missing key, a repeated key or an entry that isn't a text would
    // have left a warning in one of the rounds.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
    Localization::SetLanguage("Portuguese");
    // The escapes are the two UTF-8 bytes of "ê", so this also shows that the text arrives byte
    // for byte.
    EXPECT_EQ(Localization::Get("voce"), "Voc\xC3\xAA");
    engine::Engine::Shutdown();
}

}  // namespace
