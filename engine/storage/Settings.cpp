/*
 * Finds and reads settings documents, each a JSON file named after its settings in one shared
 * folder. A name is checked, joined to the current folder, read and parsed, and the caller gets
 * the document only if it is a JSON object. Otherwise the result is nullopt, logged unless the
 * file is simply missing.
 */
#include "engine/storage/Settings.h"

#include <mutex>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

namespace engine {

namespace {

struct Folder {
    static constexpr bool kKept = true;  // read from any thread
    static constexpr std::string_view kStateName = "settings";
    static constexpr const char* kDefault = "data/settings";
    std::mutex mutex;
    std::filesystem::path path = kDefault;
    // SetFolder takes the mutex, so Clear must be called without holding it.
    void Clear() { Settings::SetFolder(kDefault); }
};

Folder& F() {
    return EngineState<Folder>::Get();
}

// Keeps a name to a single path component of ASCII characters: "ui.en" passes, while ".ui",
// "ui..en" and "a/b" do not.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return name.find("..") == std::string_view::npos;
}

}  // namespace

void Settings::SetFolder(std::filesystem::path folder) {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    f.path = std::move(folder);
}

// Returns a copy made under the lock, so the caller can use it while another thread sets a new
// folder.
std::filesystem::path Settings::Folder() {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    return f.path;
}

std::optional<std::filesystem::path> Settings::PathOf(std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    // The suffix is appended, not swapped for an existing extension, so "ui.en" becomes
    // "ui.en.json".
    return Folder() / (std::string(name) + ".json");
}

std::optional<nlohmann::ordered_json> Settings::ReadDocument(std::string_view name) {
    std::optional<std::filesystem::path> path = PathOf(name);
    if (!path) {
        Log::Error("Settings name '" + std::string(name) + "' is not a plain name; using defaults");
        return std::nullopt;
    }
    std::string bytes;
    std::string error;
    switch (AtomicFile::Read(*path, bytes, &error)) {
        case AtomicFile::ReadStatus::Missing:
            return std::nullopt;
        case AtomicFile::ReadStatus::Failed:
            // Leaves the switch for the shared log line below, with error as Read left it.
            break;
        case AtomicFile::ReadStatus::Ok:
            try {
                nlohmann::ordered_json document = JsonText::Parse(bytes);
                if (document.is_object()) return document;
                error = "the file is not a JSON object";
            } catch (const std::exception& e) {
                error = e.what();
            }
            break;
    }
    Log::Error("Settings file '" + path->string() + "' not loaded, using defaults: " + error);
    return std::nullopt;
}

void Settings::ReportBadRecord(std::string_view name, const char* what) {
    // The path is worked out again from the current folder; a name that gives no path is logged as
    // it stands.
    std::optional<std::filesystem::path> path = PathOf(name);
    Log::Error("Settings file '" + (path ? path->string() : std::string(name)) +
               "' does not fit its record, using defaults: " + what);
}

}  // namespace engine
