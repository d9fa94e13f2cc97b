#pragma once

#include <cstdint>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace engine {

// The interface's text tables: one JSON object of key -> text per language, read from
// "<folder>/<Language>.json" the first time a language is needed. Main thread.
class Localization {
  public:
    static constexpr std::array<std::string_view, 20> kLanguages = {
        "English",           "Portuguese",        "Spanish", "French",   "German",     "Italian",
        "Indonesian",        "Russian",           "Dutch",   "Japanese", "Korean",     "Arabic",
        "Turkish",           "Norwegian",         "Finnish", "Hindi",    "Vietnamese", "Malay",
        "ChineseSimplified", "ChineseTraditional"};
    static constexpr std::string_view kFallbackLanguage = "English";

    static bool IsLanguage(std::string_view name);

    // Unless set, the tables sit beside the settings records: "<settings folder>/../localization".
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // "English" until set.
    static std::string language();
    // A name outside kLanguages is refused with a warning and the language stays.
    static bool SetLanguage(std::string_view name);
    // Bumped whenever the language changes: a cheap check for texts that follow it.
    static uint64_t languageVersion();

    // The text of key in the current language, else in English, else the key itself (one warning per key).
    static std::string Get(std::string_view key);
    // Get(key) with "{0}", "{1}"... replaced by the arguments. A text that is not a valid format is logged
    // and returned as it is.
    template <typename... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{FormatArgumentText(args)...};
        return FormatText(key, texts);
    }

    // The device's language as one of kLanguages ("English" when it is none of them). Set for tests and
    // platforms that know it; otherwise read from LANG.
    static std::string SystemLanguage();
    // Empty goes back to LANG.
    static void SetSystemLanguage(std::string name);
    // A POSIX locale ("pt_BR.UTF-8", "zh_TW", "C") as one of kLanguages, "English" when none fits.
    static std::string LanguageOfLocale(std::string_view locale);

    // Forgets tables, warnings and settings, for tests.
    static void Reset();

  private:
    static std::string FormatText(std::string_view key, std::span<const std::string> args);
};

}  // namespace engine
