/*
 * Looks up game texts by key in JSON tables, one per language, each read from the folder when
 * first needed and then kept. A lookup tries the current language, then the fallback language, and
 * at last gives back the key itself. The shared state sits behind one mutex: helpers ending in
 * Locked expect the caller to hold it, while the public functions that touch the state take it
 * themselves and so must not be called with it held. Mapping a system locale to a language name is
 * separate and leaves the current language alone.
 */
#include "engine/ui/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"
#include "engine/text/TextErrors.h"
#include "engine/ui/LocalizationTable.h"

namespace engine {
namespace {

using StringHash = LocalizationTable::StringHash;
using Table = LocalizationTable::Texts;

struct State {
    static constexpr bool kKept = true;  // read from any thread
    static constexpr std::string_view kStateName = "localization";
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;
    std::string language{Localization::kFallbackLanguage};
    std::string systemLanguage;  // empty: from LANG
    // Goes up when SetLanguage really changes the language, so a caller can compare numbers to see
    // whether its texts are out of date.
    uint64_t languageVersion = 0;
    std::unordered_map<std::string, Table, StringHash, std::equal_to<>> tables;
    std::unordered_set<std::string, StringHash, std::equal_to<>> warnedKeys;
    // "<language>/<key>" of the keys a table lacks and English gave: one warning each.
    std::unordered_set<std::string, StringHash, std::equal_to<>> warnedFallbacks;

    // Reset fetches this state and locks its mutex itself, so the mutex must be free here.
    void Clear() { Localization::Reset(); }
};

State& S() {
    return EngineState<State>::Get();
}

std::filesystem::path FolderLocked(const State& s) {
    if (s.folder) return *s.folder;
    // The default is a sibling of the settings folder: with settings in /data/settings, the tables
    // are in /data/localization.
    return Settings::Folder().parent_path() / "localization";
}

// Only names from kLanguages reach here, so the file name cannot leave the folder.
Table ReadTable(const std::filesystem::path& folder, std::string_view language) {
    Table table;
    const std::filesystem::path path = folder / (std::string(language) + ".json");
    std::string error;
    const std::optional<std::string> bytes = AtomicFile::ReadAll(path, &error);
    // A missing or unreadable file gives an empty table, not a failure, so lookups go on to the
    // fallback language or the key.
    if (!bytes) {
        Log::Warning("Localization: no table for " + std::string(language) + " at '" + path.string() + "'" +
                     (error.empty() ? std::string() : ": " + error));
        return table;
    }
    LocalizationTable::Parsed parsed = LocalizationTable::Parse(*bytes);
    if (!parsed.error.empty()) {
        Log::Warning("Localization: '" + path.string() + "' is not a JSON object of texts: " + parsed.error);
        return table;
    }
    if (parsed.skipped > 0) {
        Log::Warning("Localization: '" + path.string() + "' has " + std::to_string(parsed.skipped) +
                     " entries that are not texts; they were skipped");
    }
    for (const std::string& key : parsed.duplicates)
        Log::Warning("Localization: '" + path.string() + "' gives the key '" + key +
                     "' more than once; the first text is kept");
    table = std::move(parsed.texts);
    return table;
}

const Table& TableLocked(State& s, std::string_view language) {
    auto it = s.tables.find(language);
    if (it == s.tables.end()) {
        // The result is stored even when empty, so a missing file is read and reported once, until
        // SetFolder or Reset clears the tables. The read happens under the lock: other threads
        // wait during the first use of a language.
        it = s.tables.emplace(std::string(language), ReadTable(FolderLocked(s), language)).first;
    }
    // An unordered_map keeps references to its elements valid when it grows, so loading the
    // fallback table does not disturb the current one. Clearing the tables does, so the reference
    // must not outlive the lock.
    return it->second;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        // Only ASCII letters change, whatever the C locale is.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

}  // namespace

bool Localization::IsLanguage(std::string_view name) {
    return std::find(kLanguages.begin(), kLanguages.end(), name) != kLanguages.end();
}

void Localization::SetFolder(std::filesystem::path folder) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
    // The tables came from the old folder. The warned sets go too, so that gaps in the new one are
    // reported again.
    s.tables.clear();
    s.warnedKeys.clear();
    s.warnedFallbacks.clear();
}

std::filesystem::path Localization::Folder() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return FolderLocked(s);
}

std::string Localization::language() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.language;
}

bool Localization::SetLanguage(std::string_view name) {
    if (!IsLanguage(name)) {
        Log::Warning("Localization: unknown language '" + std::string(name) + "'");
        return false;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Setting the language already in use leaves the version alone, so callers do not refresh for
    // nothing.
    if (s.language != name) {
        s.language = name;
        ++s.languageVersion;
    }
    return true;
}

uint64_t Localization::languageVersion() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.languageVersion;
}

std::string Localization::Get(std::string_view key) {
    bool firstMiss = false;
    std::string english;
    std::string language;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        const Table& current = TableLocked(s, s.language);
        // The text is returned as a copy, made while the lock is still held.
        if (auto it = current.find(key); it != current.end()) return it->second;
        if (s.language != kFallbackLanguage) {
            const Table& fallback = TableLocked(s, kFallbackLanguage);
            if (auto it = fallback.find(key); it != fallback.end()) {
                // An untranslated text still shows, in English; the log names it so that it gets translated.
                if (!s.warnedFallbacks.insert(s.language + "/" + std::string(key)).second) return it->second;
                // Copied so that the warning can be written after the lock is released. A
                // non-empty language also marks this case below: the fallback gave the text and
                // this gap is new.
                english = it->second;
                language = s.language;
            }
        }
        // Reached with an empty language only when no table had the key; emplace reports true the
        // first time, which limits the warning to one per key.
        if (language.empty()) firstMiss = s.warnedKeys.emplace(key).second;
    }
    if (!language.empty()) {
        Log::Warning("Localization: no " + language + " text for key '" + std::string(key) +
                     "'; showing the English one");
        return english;
    }
    if (firstMiss) Log::Warning("Localization: no text for key '" + std::string(key) + "'");
    // The key itself stands in for the missing text, so the gap shows on screen.
    return std::string(key);
}

std::string Localization::FormatText(std::string_view key, std::span<const std::string> args) {
    std::string text = Get(key);
    try {
        return FormatComposite(text, args);
    } catch (const FormatError& e) {
        Log::Warning("Localization: text of key '" + std::string(key) + "' does not format: " + e.what());
        // A text with a bad placeholder is shown unformatted instead of letting the exception
        // reach the caller.
        return text;
    }
}

std::string Localization::SystemLanguage() {
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        // A name that was set wins over LANG, and is returned without a check against kLanguages.
        if (!s.systemLanguage.empty()) return s.systemLanguage;
    }
    const char* lang = std::getenv("LANG");
    return LanguageOfLocale(lang ? lang : "");
}

void Localization::SetSystemLanguage(std::string name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // An empty name goes back to reading LANG.
    s.systemLanguage = std::move(name);
}

std::string Localization::LanguageOfLocale(std::string_view locale) {
    // "ll_RR.codeset@modifier": only the language and, for Chinese, the region or script matter.
    const std::string lower = Lower(locale.substr(0, locale.find_first_of(".@")));
    // For "pt_BR.UTF-8", lower is "pt_br", so code is "pt" and rest "br". Without a separator
    // split is npos, and substr then takes the whole string as the code.
    const size_t split = lower.find_first_of("_-");
    const std::string code = lower.substr(0, split);
    const std::string rest = split == std::string::npos ? std::string() : lower.substr(split + 1);
    if (code == "zh") {
        // A script may come with a region, as in "zh-Hant-HK", so "hant" is searched for anywhere
        // in the rest; a region must match whole, as in "zh_TW". Others, such as "zh_CN" or a bare
        // "zh", are Simplified.
        const bool traditional =
            rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<std::string_view, std::string_view> kCodes[] = {
        {"en", "English"},   {"pt", "Portuguese"}, {"es", "Spanish"},    {"fr", "French"},
        {"de", "German"},    {"it", "Italian"},    {"id", "Indonesian"}, {"in", "Indonesian"},
        {"ru", "Russian"},   {"nl", "Dutch"},      {"ja", "Japanese"},   {"ko", "Korean"},
        {"ar", "Arabic"},    {"tr", "Turkish"},    {"no", "Norwegian"},  {"nb", "Norwegian"},
        {"nn", "Norwegian"}, {"fi", "Finnish"},    {"hi", "Hindi"},      {"vi", "Vietnamese"},
        {"ms", "Malay"}};
    for (const auto& [prefix, name] : kCodes) {
        if (code == prefix) return std::string(name);
    }
    // Unlisted codes end here, among them the "c" of the locale "C" and the empty code of an unset
    // LANG.
    return std::string(kFallbackLanguage);
}

void Localization::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Without a set folder, FolderLocked goes back to the default next to the settings.
    s.folder.reset();
    s.language = kFallbackLanguage;
    s.systemLanguage.clear();
    s.tables.clear();
    s.warnedKeys.clear();
    s.warnedFallbacks.clear();
}

}  // namespace engine
