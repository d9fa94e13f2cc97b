#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/math/Color.h"
#include "engine/storage/SaveFile.h"

// The player's whole state: the save file "brimvale.es3" in the persistent data folder, held in memory. Reads
// and writes go to memory; every change asks for one deferred write of the whole file (one yield to posted
// work), so a burst of changes costs one write. A pending write runs at once when the application pauses or
// quits. The bytes are taken on the main thread and the disk work runs on the engine's background writer, so
// no frame waits for fsync; pause and quit wait for it to finish. A write that fails (a full disk, say)
// leaves the file as it was and memory as it is: it is tried again RetrySeconds later, at the next change,
// and on pause and quit, until one succeeds. Main thread only.
class SaveGame {
  public:
    static constexpr const char* DefaultSaveFile = "brimvale.es3";
    static constexpr double RetrySeconds = 10.0;

    // Created on first use, reading the file (no file: an empty save). A file that cannot be read throws
    // engine::SaveFileError and no facade is created: the boot decides what to do with a broken save.
    static SaveGame& Instance();
    static bool HasInstance() { return _instance != nullptr; }
    // Drops the facade without writing (tests).
    static void ResetForTests();

    ~SaveGame();
    SaveGame(const SaveGame&) = delete;
    SaveGame& operator=(const SaveGame&) = delete;

    const std::filesystem::path& FilePath() const { return _file.Path(); }
    bool KeyExists(std::string_view key) const { return _file.KeyExists(key); }

    // The default when the key is absent, or (with a warning) when it holds another type or does not read.
    template <typename T>
    T Load(std::string_view key, const T& defaultValue) const;
    std::string Load(std::string_view key, const char* defaultValue) const {
        return Load<std::string>(key, std::string(defaultValue));
    }
    // False and the type's zero value (a date-time of 0001-01-01) when the key is absent or does not read.
    template <typename T>
    bool TryLoad(std::string_view key, T& value) const;

    // A value that cannot be written (a non-finite number) is refused with a warning: the key keeps its old
    // value and nothing is written.
    template <typename T>
    void Save(std::string_view key, const T& value);
    void Save(std::string_view key, const char* value) { Save<std::string>(key, std::string(value)); }
    // Asks for a write even when the key is absent.
    void DeleteKey(std::string_view key);

    // The whole in-memory file in the file's layout.
    std::string LoadRawBytes() const { return _file.Serialize(); }
    // Adds or replaces every key of a save file's bytes; other keys stay. Bytes that do not parse change
    // nothing (logged, false).
    bool SaveRaw(std::string_view bytes);

    // Moves the backup copy over the save file and reads it. A backup that is missing or does not parse
    // changes nothing (and a bad one stays where it is): false.
    bool RestoreBackup();
    // Memory follows the disk; changes not yet written are dropped. A file that does not parse is logged and
    // memory stays as it was (false).
    bool ReopenFile();
    // Deletes the save file (the backup stays) and empties memory.
    void DeleteFile();

    void QueueSync();
    // Writes now and waits for the disk; a pending deferred write is then no longer needed.
    bool SyncImmediately();
    // Runs a pending deferred write now and waits until every write asked for is on disk (pause and quit).
    void FlushPending();
    bool syncQueued() const { return _syncQueued; }
    // Changes in memory that the last write failed to put on disk.
    bool unsaved() const { return _unsaved; }

  private:
    explicit SaveGame(engine::SaveFile file);
    static engine::Task<> DeferredSync(uint64_t ticket);
    static engine::Task<> RetryLater(uint64_t ticket);
    // Takes the bytes and asks the background writer for the write; OnWritten tells how it went.
    void Sync();
    void OnWritten(bool ok);
    static bool IsFinite(float v) { return std::isfinite(v); }
    static bool IsFinite(double v) { return std::isfinite(v); }
    static bool IsFinite(const engine::Color& c) {
        return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    }
    template <typename T>
    static bool IsFinite(const T&) {
        return true;
    }
    static void WarnProblem(std::string_view key, std::string_view what);

    static std::unique_ptr<SaveGame> _instance;
    std::string _fileName;
    engine::SaveFile _file;
    bool _syncQueued = false;
    uint64_t _syncTicket = 0;  // which deferred write is the live one
    bool _unsaved = false;
    uint64_t _id = 0;           // which facade a finished write belongs to
    uint64_t _retryTicket = 0;  // the live retry; 0 when none waits
    int _pauseListener = 0;
    int _quitListener = 0;
};

template <typename T>
T SaveGame::Load(std::string_view key, const T& defaultValue) const {
    try {
        return _file.Load<T>(key, defaultValue);
    } catch (const engine::SaveFileError& e) {
        WarnProblem(key, e.what());
        return defaultValue;
    }
}

template <typename T>
bool SaveGame::TryLoad(std::string_view key, T& value) const {
    value = T{};
    if (!_file.KeyExists(key)) return false;
    std::string error;
    auto loaded = _file.TryLoad<T>(key, &error);
    if (!loaded) {
        WarnProblem(key, error);
        return false;
    }
    value = std::move(*loaded);
    return true;
}

template <typename T>
void SaveGame::Save(std::string_view key, const T& value) {
    // A NaN or infinity is not a JSON number: written, it would spoil the file for every reader.
    if (!IsFinite(value)) {
        WarnProblem(key, "a non-finite value was not saved; the key keeps its old value");
        return;
    }
    try {
        _file.Save<T>(key, value);
    } catch (const engine::SaveFileError& e) {
        WarnProblem(key, e.what());
        return;
    }
    QueueSync();
}
