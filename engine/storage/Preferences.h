#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/storage/StorageResult.h"

namespace engine {

// Device preferences: small typed values (int, float, string) by key, in one JSON file in the data folder,
// {"key": {"type": "int", "value": 3}, ...} in the order keys were first set. Changes stay in memory until
// Save(), which writes the whole file atomically. Safe to use from any thread.
class Preferences {
  public:
    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The process-wide store, bound by the program to "<data>/prefs.json".
    static Preferences& Instance();
    static StorageResult Bind(const std::filesystem::path& path) { return Instance().Open(path); }

    // Binds to path and loads it; a missing file is an empty store. An entry that does not read is dropped
    // with a warning and the others load. A file that does not parse at all is logged with what was wrong
    // and reported in the result; the store then starts empty and the file is left as it is (until the next
    // Save()).
    StorageResult Open(const std::filesystem::path& path);
    // Unbinds without writing: no file, no keys, no OnSaved (the engine's reset).
    void Close();
    std::filesystem::path Path() const;

    bool HasKey(std::string_view key) const;
    // The default when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // A value of another type under the same key is replaced.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t KeyCount() const;
    std::vector<std::string> Keys() const;

    // Writes the whole store. Reports failure, logged once for each kind until a save succeeds again; the
    // values stay in memory for the next Save().
    StorageResult Save();
    // The same write without waiting for the disk: the bytes are taken now, OnSaved is called now (a journal
    // keeps the write at the frame that asked for it) and the write runs on the BackgroundWriter; its failure
    // is logged on the main thread as Save() logs it. Main thread.
    void SaveInBackground();
    // Saves again when the last Save() failed (the program does so as it quits); otherwise nothing.
    StorageResult SaveIfLastFailed();
    // The file's bytes as Save() would write them.
    std::string Serialize() const;

    // Called after each successful Save() with the number of keys written (for the journal). Set it before
    // other threads use the store.
    std::function<void(size_t keyCount)> OnSaved;

  private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    std::string SerializeLocked() const;
    StorageResult Finish(const std::filesystem::path& file, std::string error);

    mutable std::mutex mutex_;
    bool lastSaveFailed_ = false;  // under mutex_
    std::filesystem::path path_;
    std::vector<std::pair<std::string, Value>> entries_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
    // Background writes finish only while the store lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
