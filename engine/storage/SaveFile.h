#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/SaveValueTraits.h"

namespace engine {

// The keyed save file: typed values by key, held in memory and written only by an explicit Sync(). Each value
// is kept as its type tag and its JSON text, serialised when saved and parsed again on every load, so that
// the file holds exactly what was saved. Keys keep the order in which they were first saved. Values whose tag
// this build does not know are kept as they are and written back unchanged.
//
// On disk (what reaches players' devices): one JSON object in UTF-8 with a member per key, each member an
// object
// {"__type": tag, "value": value}. Beside it there may be "<name>.tmp" (a write in progress) and "<name>.bac"
// (the backup copy).
//
// Not thread-safe: each object belongs to one thread at a time. Several objects, on different files, may
// coexist.
class SaveFile {
  public:
    using WriteListener = std::function<void(const std::filesystem::path& path, size_t keyCount)>;

    // In memory only: Sync() fails until there is a path.
    SaveFile() = default;
    // Bound to path, empty; nothing is read.
    explicit SaveFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Reads the whole file. A missing file gives an empty object. A file that cannot be read or does not
    // parse throws SaveFileError saying what was wrong; the file is left as it is.
    static SaveFile Open(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return path_; }
    bool KeyExists(std::string_view key) const { return Find(key) != nullptr; }
    size_t KeyCount() const { return entries_.size(); }
    std::vector<std::string> Keys() const;
    // The stored tag and JSON text of key, or nullopt.
    std::optional<std::string_view> TagOf(std::string_view key) const;
    std::optional<std::string_view> ValueTextOf(std::string_view key) const;

    // Serialises now; a key saved again keeps its place. Throws SaveFileError for a key that is not UTF-8.
    template <typename T>
    void Save(std::string_view key, const T& value);
    void Save(std::string_view key, const char* value) { Save<std::string>(key, value); }

    // fallback when the key is missing. Throws SaveFileError when the key holds another type, or a value that
    // does not read as T.
    template <typename T>
    T Load(std::string_view key, const T& fallback = T{}) const;
    // nullopt when the key is missing, holds another type or does not read (error says which of the last
    // two).
    template <typename T>
    std::optional<T> TryLoad(std::string_view key, std::string* error = nullptr) const;

    bool DeleteKey(std::string_view key);
    void Clear();

    // The bytes of the whole file.
    std::string Serialize() const;
    // Parses bytes as a save file and adds or replaces each of its keys; other keys stay. Throws
    // SaveFileError when the bytes do not parse, and then nothing changes.
    void MergeRaw(std::string_view bytes);

    // Writes the file atomically; with no keys, deletes it instead. Returns false on failure, which is logged
    // once for each kind until a write succeeds again (WriteFailureLog). The write goes through the
    // BackgroundWriter and is waited for, so that it lands after any background write of the file asked
    // before.
    bool Sync(std::string* error = nullptr);
    // The same write without waiting for the disk: the bytes are taken now, the write listener is called now
    // (a journal keeps the save at the frame that asked for it) and the write runs on the BackgroundWriter.
    // done runs on the main thread once the write has run, with whether it succeeded; failures are logged as
    // Sync() logs them.
    void SyncInBackground(std::function<void(bool ok)> done = {});

    static std::filesystem::path BackupPathFor(const std::filesystem::path& path);
    // Copies the file to "<path>.bac".
    static bool CreateBackup(const std::filesystem::path& path, std::string* error = nullptr);
    // Moves "<path>.bac" over the file; false when there is no backup. Open the file again afterwards.
    static bool RestoreBackup(const std::filesystem::path& path, std::string* error = nullptr);

    // Moves a file that cannot be used out of the way to "<path>.damaged-N", N one above the highest such
    // copy there, so that no later one overwrites it, and removes the oldest copies beyond `keep`. The path
    // it now has, or nullopt (error says why) when there is no file or it cannot be moved.
    static std::optional<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& path,
                                                                size_t keep, std::string* error = nullptr);

    // Called after every successful Sync() of any save file, and as SyncInBackground() takes its bytes (for
    // the journal). Set on the main thread.
    static void SetWriteListener(WriteListener listener);

  private:
    struct Entry {
        std::string key;
        std::string tag;
        std::string value;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    static std::vector<Entry> Parse(std::string_view bytes);
    static bool ReportWrite(const std::filesystem::path& path, bool ok, const std::string& problem);
    static void NotifyWritten(const std::filesystem::path& path, size_t keyCount);
    void Put(std::string_view key, std::string_view tag, std::string value, bool checked);
    const Entry* Find(std::string_view key) const;
    static nlohmann::ordered_json ParseValue(const Entry& entry);
    [[noreturn]] static void ThrowWrongType(const Entry& entry, std::string_view wanted);
    [[noreturn]] static void ThrowUnreadable(const Entry& entry, const char* what);
    template <typename T>
    static T Decode(const Entry& entry);

    std::filesystem::path path_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

template <typename T>
void SaveFile::Save(std::string_view key, const T& value) {
    std::string text;
    SaveValueTraits<T>::Write(text, value);
    Put(key, SaveValueTraits<T>::tag, std::move(text), false);
}

template <typename T>
T SaveFile::Decode(const Entry& entry) {
    if (entry.tag != SaveValueTraits<T>::tag) ThrowWrongType(entry, SaveValueTraits<T>::tag);
    const nlohmann::ordered_json json = ParseValue(entry);
    try {
        return SaveValueTraits<T>::Read(json);
    } catch (const std::exception& e) {
        ThrowUnreadable(entry, e.what());
    }
}

template <typename T>
T SaveFile::Load(std::string_view key, const T& fallback) const {
    const Entry* entry = Find(key);
    return entry ? Decode<T>(*entry) : fallback;
}

template <typename T>
std::optional<T> SaveFile::TryLoad(std::string_view key, std::string* error) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    try {
        return Decode<T>(*entry);
    } catch (const SaveFileError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
