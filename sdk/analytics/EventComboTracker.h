#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Zendrel::Analytics {

// One combo: the counts it needs. Requirements are none for a rule written as null (such a combo never
// finishes).
struct ComboRule {
    struct Requirement {
        std::string name;  // an event, a combo or a tracked property
        double threshold = 0.0;
    };
    std::string name;
    std::optional<std::vector<Requirement>> requirements;
};
// In the order of the rules' JSON object.
using ComboRules = std::vector<ComboRule>;

// Counts every event over the installation's whole life, keeps the counts in a file and tells which combos
// are finished. Tracked properties (the lifetime ad revenue) live among the counts under their own name.
//
// One lock guards the counts and the write-back flags. Counting and the combo walk run on the main thread;
// the file is written on a worker from a copy of the counts, through the engine's atomic write. Always owned
// by a shared pointer (the write-back keeps it alive).
class EventComboTracker : public std::enable_shared_from_this<EventComboTracker> {
  public:
    enum class TrackedProperty { LifetimeRevenue = 0 };
    static const char* NameOf(TrackedProperty property);

    using Counts = std::map<std::string, double, std::less<>>;

    // Counts in memory only, no path.
    static std::shared_ptr<EventComboTracker> Create();
    // With a path; loadFile reads it at once.
    static std::shared_ptr<EventComboTracker> Create(std::string saveFilePath, bool loadFile);
    static std::shared_ptr<EventComboTracker> Create(Counts initialCount);
    // Reads nothing.
    static std::shared_ptr<EventComboTracker> Create(Counts initialCount, std::string saveFilePath);

    double GetCount(std::string_view eventName) const;
    // +1, then schedules a write.
    void IncrementCount(const std::string& eventName);
    double GetPropertyValue(TrackedProperty property) const { return GetCount(NameOf(property)); }
    void SetPropertyValue(TrackedProperty property, double value);
    void MarkComboAsFinished(const std::string& comboName) { IncrementCount(comboName); }
    // Schedules no write.
    void Clear();
    Counts EventCount() const;
    bool IsSavingFile() const;

    std::shared_ptr<const ComboRules> KnownCombos() const;
    void SetKnownCombos(std::shared_ptr<const ComboRules> rules);
    const std::string& SaveFilePath() const { return _saveFilePath; }
    void SetSaveFilePath(std::string path) { _saveFilePath = std::move(path); }

    // Combos whose requirements are all met and whose own name has not been counted yet, found lazily: each
    // Next looks at the counts as they are then, so a combo reported (and counted) in between is skipped. The
    // walk keeps the rules it started with.
    class FinishedCombos {
      public:
        std::optional<std::string> Next();

      private:
        friend class EventComboTracker;
        FinishedCombos(std::shared_ptr<const EventComboTracker> tracker,
                       std::shared_ptr<const ComboRules> rules)
            : _tracker(std::move(tracker)), _rules(std::move(rules)) {}
        std::shared_ptr<const EventComboTracker> _tracker;
        std::shared_ptr<const ComboRules> _rules;
        size_t _index = 0;
    };
    FinishedCombos GetFinishedCombos() const;

    // Reads the file now. A missing file does nothing; a broken one is logged and leaves the counts alone.
    void Load();
    // The same read on a worker; the counts are installed back on the calling (main) thread. Never fails:
    // cancellation is silent, failures are logged.
    engine::Task<> LoadAsync(engine::CancellationToken cancellationToken);
    // Schedules a write-back and returns at once; changes made before the next drain share one write.
    void Save();
    engine::Task<> SaveRoutineAsync();
    // Writes the counts now when a change has not reached the file yet (the application is quitting and
    // worker writes may not get to run).
    void Flush();

    // The rules from their JSON form: an object of combos, each an object of numeric thresholds (or null).
    // None, with the reason, when the JSON is not of that form.
    static std::optional<ComboRules> ParseComboRules(const nlohmann::ordered_json& json,
                                                     std::string* error = nullptr);
    // The count file's text: one compact object, whole counts with a point (3.0).
    static std::string SerializeCounts(const Counts& counts);
    // None for the JSON null; throws for anything that is not an object of numbers.
    static std::optional<Counts> ParseCounts(std::string_view text);

    // Tests: writes that reached the file.
    size_t FileWriteCount() const { return _fileWrites.load(); }

  private:
    EventComboTracker() = default;
    void InstallCounts(Counts counts);
    // Takes a snapshot and starts its write on a worker; false (and the routine ends) when nothing changed.
    bool StartNextWrite(engine::Task<>& write);
    // Writes one snapshot unless a newer one is already in the file. A failure is logged once for each kind
    // and leaves the counts to be written by the next save or flush.
    void WriteSnapshot(const Counts& snapshot, uint64_t sequence, const std::string& path);

    std::shared_ptr<const ComboRules> _knownCombos;
    std::string _saveFilePath;
    Counts _eventCount;
    mutable std::mutex _eventCountLock;
    bool _isSaveRoutineRunning = false;
    bool _isDirty = false;
    uint64_t _snapshotSequence = 0;  // under _eventCountLock
    std::mutex _fileLock;
    uint64_t _writtenSequence = 0;  // under _fileLock
    std::atomic<size_t> _fileWrites{0};
    // The last write failed: a flush writes even without a new change. Not a reason for the routine to try
    // again at once, which on a full disk would never end.
    std::atomic<bool> _lastWriteFailed{false};
};

}  // namespace Zendrel::Analytics
