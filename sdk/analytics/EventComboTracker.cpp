/*
 * Keeps a map of named counts, decides from it which combo rules are met, and writes it to a file
 * without holding up the caller. Incrementing a count or setting a property ends in Save, which
 * marks the counts dirty and starts one routine unless one is running. The routine copies and
 * numbers the counts, hands the copy to a worker, and repeats until nothing has changed. Flush
 * writes on the calling thread instead, and the numbers settle which copy wins when it overlaps
 * with a worker. The count lock and the file lock are never held together.
 */
#include "sdk/analytics/EventComboTracker.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/WriteFailureLog.h"
#include "sdk/core/NumberText.h"
#include "sdk/core/TaskExtensions.h"

namespace Zendrel::Analytics {
namespace {

using Json = nlohmann::ordered_json;

// An empty path means a tracker that lives in memory only. The error_code overload turns a failed
// lookup into false instead of a filesystem exception.
bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// Throws when the file cannot be read or does not hold counts.
std::optional<EventComboTracker::Counts> ReadCountFile(const std::string& path) {
    std::string bytes;
    std::string error;
    switch (engine::AtomicFile::Read(path, bytes, &error)) {
        case engine::AtomicFile::ReadStatus::Missing:
            return std::nullopt;
        case engine::AtomicFile::ReadStatus::Failed:
            throw std::runtime_error("Could not read the event counts: " + error);
        case engine::AtomicFile::ReadStatus::Ok:
            break;
    }
    return EventComboTracker::ParseCounts(bytes);
}

// The coroutine frame keeps the shared pointer, so the tracker outlives the yield even if its
// owner lets go of it.
engine::Task<> StartSaveRoutine(std::shared_ptr<EventComboTracker> tracker) {
    // Every change made before the queue of posted work runs goes into the first write.
    co_await engine::Yield();
    auto routine = tracker->SaveRoutineAsync();
    co_await routine;
}

engine::Task<std::optional<EventComboTracker::Counts>> StartRead(const std::string& path,
                                                                 const engine::CancellationToken& token) {
    return engine::RunOnWorker([path] { return ReadCountFile(path); }, token);
}

}  // namespace

// The name is also the key in the count map and so in the saved file; after a rename, a value
// stored under the old name would no longer be found.
const char* EventComboTracker::NameOf(TrackedProperty property) {
    switch (property) {
        case TrackedProperty::LifetimeRevenue:
            return "LifetimeRevenue";
    }
    return "LifetimeRevenue";
}

std::shared_ptr<EventComboTracker> EventComboTracker::Create() {
    return std::shared_ptr<EventComboTracker>(new EventComboTracker());
}

std::shared_ptr<EventComboTracker> EventComboTracker::Create(std::string saveFilePath, bool loadFile) {
    auto tracker = Create();
    tracker->_saveFilePath = std::move(saveFilePath);
    if (loadFile) tracker->Load();
    return tracker;
}

std::shared_ptr<EventComboTracker> EventComboTracker::Create(Counts initialCount) {
    auto tracker = Create();
    tracker->_eventCount = std::move(initialCount);
    return tracker;
}

std::shared_ptr<EventComboTracker> EventComboTracker::Create(Counts initialCount, std::string saveFilePath) {
    auto tracker = Create(std::move(initialCount));
    tracker->_saveFilePath = std::move(saveFilePath);
    return tracker;
}

double EventComboTracker::GetCount(std::string_view eventName) const {
    std::lock_guard lock(_eventCountLock);
    auto it = _eventCount.find(eventName);
    return it == _eventCount.end() ? 0.0 : it->second;
}

// The inner scope releases the lock before Save, which takes the same non-recursive mutex and
// would otherwise deadlock.
void EventComboTracker::IncrementCount(const std::string& eventName) {
    {
        std::lock_guard lock(_eventCountLock);
        _eventCount[eventName] += 1.0;
    }
    Save();
}

void EventComboTracker::SetPropertyValue(TrackedProperty property, double value) {
    {
        std::lock_guard lock(_eventCountLock);
        _eventCount[NameOf(property)] = value;
    }
    Save();
}

void EventComboTracker::Clear() {
    std::lock_guard lock(_eventCountLock);
    _eventCount.clear();
}

EventComboTracker::Counts EventComboTracker::EventCount() const {
    std::lock_guard lock(_eventCountLock);
    return _eventCount;
}

bool EventComboTracker::IsSavingFile() const {
    std::lock_guard lock(_eventCountLock);
    return _isSaveRoutineRunning;
}

std::shared_ptr<const ComboRules> EventComboTracker::KnownCombos() const {
    return _knownCombos;
}

void EventComboTracker::SetKnownCombos(std::shared_ptr<const ComboRules> rules) {
    _knownCombos = std::move(rules);
}

EventComboTracker::FinishedCombos EventComboTracker::GetFinishedCombos() const {
    return FinishedCombos(shared_from_this(), _knownCombos);
}

std::optional<std::string> EventComboTracker::FinishedCombos::Next() {
    if (!_rules) return std::nullopt;
    while (_index < _rules->size()) {
        // The index moves on before any test, so one walk never returns to a rule it rejected,
        // even if its counts are met later.
        const ComboRule& combo = (*_rules)[_index++];
        if (!combo.requirements) continue;
        if (_tracker->GetCount(combo.name) > 0.0) continue;  // already reported
        bool finished = true;
        // With a threshold of 3, a count of 2 stops here and a count of 3 passes; an empty list
        // passes at once. A requirement may name another combo, so counting that one between two
        // calls can complete a later rule in the same walk.
        for (const auto& requirement : *combo.requirements) {
            // A NaN threshold compares false and so never blocks.
            if (_tracker->GetCount(requirement.name) < requirement.threshold) {
                finished = false;
                break;
            }
        }
        if (finished) return combo.name;
    }
    return std::nullopt;
}

// Replaces the whole map: counts held before are dropped, not merged. The dirty flag is left
// alone, since installing schedules no write.
void EventComboTracker::InstallCounts(Counts counts) {
    std::lock_guard lock(_eventCountLock);
    _eventCount = std::move(counts);
}

void EventComboTracker::Load() {
    if (!FileExists(_saveFilePath)) return;
    try {
        if (auto counts = ReadCountFile(_saveFilePath)) InstallCounts(std::move(*counts));
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Analytics] Could not load the event counts");
    }
}

engine::Task<> EventComboTracker::LoadAsync(engine::CancellationToken cancellationToken) {
    auto self = shared_from_this();
    const std::string path = _saveFilePath;
    if (!FileExists(path)) co_return;
    try {
        // Named, not a temporary inside co_await: the compiler mishandles those.
        auto read = StartRead(path, cancellationToken);
        auto counts = co_await read;
        // A cancellation that arrives while the worker reads must still keep the counts from being
        // installed.
        cancellationToken.ThrowIfCancellationRequested();
        if (counts) self->InstallCounts(std::move(*counts));
    } catch (const engine::OperationCanceledException&) {
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Analytics] Could not load the event counts");
    }
}

void EventComboTracker::Save() {
    {
        std::lock_guard lock(_eventCountLock);
        _isDirty = true;
        // A running routine sees the dirty flag on its next pass, so a second one is not needed.
        // Without a path the flag stays set, and a Flush after a path is given writes the counts.
        if (_isSaveRoutineRunning || _saveFilePath.empty()) return;
        _isSaveRoutineRunning = true;
    }
    Core::TaskExtensions::Forget(StartSaveRoutine(shared_from_this()));
}

bool EventComboTracker::StartNextWrite(engine::Task<>& write) {
    Counts snapshot;
    uint64_t sequence = 0;
    std::string path;
    {
        // Testing the flag and clearing the running flag are one step: a change made at any time is in a
        // snapshot or starts a new routine.
        std::lock_guard lock(_eventCountLock);
        if (!_isDirty) {
            _isSaveRoutineRunning = false;
            return false;
        }
        // The copy lets counting go on while the worker writes. Clearing the flag under the same
        // lock means only a change made after this copy can set it again.
        snapshot = _eventCount;
        _isDirty = false;
        sequence = ++_snapshotSequence;
        path = _saveFilePath;
    }
    write = engine::RunOnWorker([self = shared_from_this(), snapshot = std::move(snapshot), sequence, path] {
        self->WriteSnapshot(snapshot, sequence, path);
    });
    return true;
}

engine::Task<> EventComboTracker::SaveRoutineAsync() {
    auto self = shared_from_this();
    try {
        // Three increments before the first pass share one write. A fourth during that write sets
        // the flag again and costs a second pass, after which StartNextWrite returns false and the
        // routine ends.
        for (;;) {
            engine::Task<> write;
            if (!self->StartNextWrite(write)) co_return;
            co_await write;
        }
    } catch (...) {
        // Without this reset an exception would leave the running flag set, and Save would return
        // early from then on.
        std::lock_guard lock(self->_eventCountLock);
        self->_isSaveRoutineRunning = false;
        throw;
    }
}

void EventComboTracker::Flush() {
    Counts snapshot;
    uint64_t sequence = 0;
    std::string path;
    {
        std::lock_guard lock(_eventCountLock);
        // A running routine counts as unsaved work even when the flag is clear, because its
        // snapshot may still be waiting for a worker.
        if (_saveFilePath.empty() || (!_isDirty && !_isSaveRoutineRunning && !_lastWriteFailed)) return;
        snapshot = _eventCount;
        _isDirty = false;
        sequence = ++_snapshotSequence;
        path = _saveFilePath;
    }
    try {
        WriteSnapshot(snapshot, sequence, path);
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Analytics] Could not write the event counts");
    }
}

void EventComboTracker::WriteSnapshot(const Counts& snapshot, uint64_t sequence, const std::string& path) {
    // Held through the whole write, so a flush and a worker take turns. If a worker holds snapshot
    // 4 and Flush writes 5 first, the worker finds 4 <= 5 and leaves the file alone.
    std::lock_guard lock(_fileLock);
    // A slower worker must not put older counts over newer ones.
    if (sequence <= _writtenSequence) return;
    std::string error;
    if (!engine::AtomicFile::Write(path, SerializeCounts(snapshot), &error)) {
        // A failed write returns normally and leaves the dirty flag as it is, so the routine ends
        // unless a new change came in.
        _lastWriteFailed = true;
        engine::WriteFailureLog::Failed(path, "[Analytics] The event counts", error);
        return;
    }
    _lastWriteFailed = false;
    engine::WriteFailureLog::Succeeded(path, "[Analytics] The event counts");
    _writtenSequence = sequence;
    _fileWrites.fetch_add(1);
}

}  // namespace Zendrel::Analytics
