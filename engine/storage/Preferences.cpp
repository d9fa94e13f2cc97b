/*
 * Keeps small typed values in memory, loads them from a JSON file and writes the whole set back on
 * request. entries_ holds the values in the order their keys were first set and index_ maps each
 * key to its position there, so whatever changes one must change the other under mutex_. A save
 * turns the entries into bytes under that lock and hands them to BackgroundWriter; Finish then
 * records the outcome, and SaveIfLastFailed goes by that record. The mutex is not recursive, so
 * helpers that expect it held and methods that take it must not be mixed up.
 */
#include "engine/storage/Preferences.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/WriteFailureLog.h"
#include "engine/text/StringUtil.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// A file of junk could hold thousands of bad entries: the first few are named, then only the count.
constexpr size_t kMaxDroppedLines = 5;

// Used for messages: line breaks and control characters in a junk key come out escaped, so they
// can't break up a log line.
std::string Quoted(std::string_view text) {
    std::string out;
    JsonText::AppendString(out, text);
    return out;
}

// One member of the file, or what is wrong with it.
std::variant<int, float, std::string> ReadEntry(const std::string& key, const Json& entry,
                                                std::string& error) {
    // The returned 0 only fills the variant. The caller has to go by error, which is not empty
    // after any failure.
    auto fail = [&](std::string what) {
        error = "key " + Quoted(Excerpt(key)) + ": " + what;
        return 0;
    };
    if (!entry.is_object()) return fail("not an object");
    auto type = entry.find("type");
    auto value = entry.find("value");
    if (type == entry.end() || !type->is_string()) return fail("no \"type\" string");
    if (value == entry.end()) return fail("no \"value\"");
    const auto& name = type->get_ref<const std::string&>();
    if (name == "int") {
        // nlohmann's parser stores whole numbers without a minus sign as unsigned and negative
        // ones as signed. 3000000000 fails the limit here and is kept out of the branch below,
        // since is_number_integer() is true for unsigned numbers as well. 3.0 is neither and is
        // refused.
        if (value->is_number_unsigned() &&
            value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(value->get<uint64_t>());
        }
        if (value->is_number_integer() && !value->is_number_unsigned()) {
            const auto v = value->get<int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                return static_cast<int>(v);
            }
        }
        return fail("value is not a 32-bit integer");
    }
    if (name == "float") {
        // A whole number is accepted here, and so are the strings that stand for NaN and the
        // infinities.
        if (std::optional<float> v = JsonText::ReadFloat(*value)) return *v;
        return fail("value is not a float");
    }
    if (name == "string") {
        if (value->is_string()) return value->get<std::string>();
        return fail("value is not a string");
    }
    return fail("unknown type " + Quoted(Excerpt(name)));
}

}  // namespace

namespace {
struct DevicePreferences {
    static constexpr bool kKept = true;  // used from any thread
    static constexpr std::string_view kStateName = "preferences";
    Preferences store;
    // Closes the store but leaves the Preferences object itself in place.
    void Clear() { store.Close(); }
};
}  // namespace

Preferences& Preferences::Instance() {
    return EngineState<DevicePreferences>::Get().store;
}

StorageResult Preferences::Open(const std::filesystem::path& path) {
    // Held through the read and the parse, so another thread waits and does not see a half-loaded
    // store.
    std::lock_guard lock(mutex_);
    // Bound before reading, so that a missing file still leaves a path for the first save.
    path_ = path;
    entries_.clear();
    index_.clear();

    std::string bytes;
    std::string error;
    switch (AtomicFile::Read(path, bytes, &error)) {
        case AtomicFile::ReadStatus::Missing:
            return StorageResult::Ok();
        case AtomicFile::ReadStatus::Failed:
            break;
        case AtomicFile::ReadStatus::Ok: {
            try {
                const Json root = JsonText::Parse(bytes);
                if (!root.is_object()) {
                    error = "the file is not a JSON object";
                    // Leaves the switch, not a loop, and so reaches the common error report at the
                    // end.
                    break;
                }
                // One bad entry costs only itself: every other one still reads.
                size_t dropped = 0;
                for (const auto& [key, entry] : root.items()) {
                    std::string problem;
                    Value value = ReadEntry(key, entry, problem);
                    if (!problem.empty()) {
                        // Every bad entry is counted but only the first few are named: with 8 of
                        // them, five lines are logged and then the total of 8.
                        if (++dropped <= kMaxDroppedLines) {
                            Log::Warning("Preferences file '" + path.string() + "': " + problem +
                                         "; dropped");
                        }
                        continue;
                    }
                    // A key met again takes the later value in its first place. A second entry
                    // would be one that index_ can't reach.
                    if (auto it = index_.find(key); it != index_.end()) {
                        entries_[it->second].second = std::move(value);
                        continue;
                    }
                    // The index is filled first, while entries_.size() is still the position the
                    // new entry will get.
                    index_.emplace(key, entries_.size());
                    entries_.emplace_back(key, std::move(value));
                }
                if (dropped > kMaxDroppedLines) {
                    Log::Warning("Preferences file '" + path.string() + "': " + std::to_string(dropped) +
                                 " bad entries dropped in all");
                }
                return StorageResult::Ok();
            } catch (const std::exception& e) {
                error = e.what();
            }
            break;
        }
    }
    error = "Preferences file '" + path.string() + "' not loaded, starting empty: " + error;
    Log::Error(error);
    return StorageResult::Fail(error);
}

void Preferences::Close() {
    // Declared before the lock so that it is destroyed after it: whatever the old callback owns is
    // released once the mutex is free.
    std::function<void(size_t)> listener;
    std::lock_guard lock(mutex_);
    path_.clear();
    entries_.clear();
    index_.clear();
    listener.swap(OnSaved);
}

std::filesystem::path Preferences::Path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

// The caller must hold mutex_ and be done with the pointer before letting go, because a later
// change to entries_ can move the values. KeyHash is transparent, so the lookup builds no
// std::string.
const Preferences::Value* Preferences::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return Find(key) != nullptr;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

// Returns a copy made under the lock; a reference into entries_ could be left dangling by another
// thread's change.
std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

// Expects a key that is already valid UTF-8, as the three typed setters make it. An existing key
// keeps its place in the file even when the type changes.
void Preferences::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    index_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), std::move(value));
}

// Keys and texts are kept as valid UTF-8 (bad bytes become U+FFFD), so that memory and file always agree.
void Preferences::SetInt(std::string_view key, int value) {
    Set(JsonText::ToValidUtf8(key), value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(JsonText::ToValidUtf8(key), value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(JsonText::ToValidUtf8(key), JsonText::ToValidUtf8(value));
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) return;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Later entries have moved down by one, so their positions are put right: with a, b and c
    // stored, deleting a leaves b at 0 and c at 1. The cost grows with the number of entries after
    // the deleted one.
    for (size_t i = at; i < entries_.size(); ++i)
        index_.find(entries_[i].first)->second = i;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    index_.clear();
}

size_t Preferences::KeyCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::vector<std::string> Preferences::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_)
        keys.push_back(entry.first);
    return keys;
}

// The caller holds mutex_; locking here would deadlock Save() and SaveInBackground(). An int 3
// under the key volume gives the line "volume": {"type": "int", "value": 3}, indented by two
// spaces.
std::string Preferences::SerializeLocked() const {
    if (entries_.empty()) return "{}\n";
    std::string out = "{\n";
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto& [key, value] = entries_[i];
        out += "  ";
        JsonText::AppendString(out, key);
        if (const int* n = std::get_if<int>(&value)) {
            out += ": {\"type\": \"int\", \"value\": ";
            JsonText::AppendInt(out, *n);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += ": {\"type\": \"float\", \"value\": ";
            JsonText::AppendFloat(out, *f);
        } else {
            // The variant has only the string left here. A new type added to Value needs its own
            // branch, or std::get throws.
            out += ": {\"type\": \"string\", \"value\": ";
            JsonText::AppendString(out, std::get<std::string>(value));
        }
        out += i + 1 < entries_.size() ? "},\n" : "}\n";
    }
    out += "}\n";
    return out;
}

std::string Preferences::Serialize() const {
    std::lock_guard lock(mutex_);
    return SerializeLocked();
}

Preferences::~Preferences() {
    // Dropped before the wait, so that a background write finishing from here on finds its weak
    // pointer expired and leaves this object alone.
    alive_.reset();
    BackgroundWriter::WaitIdle();
}

StorageResult Preferences::Save() {
    size_t count = 0;
    std::string error;
    BackgroundWriter::Pending pending;
    {
        std::lock_guard lock(mutex_);
        count = entries_.size();
        // Asked for under the lock so that two saves cannot land in the other order.
        if (path_.empty()) {
            error = "preferences are not bound to a file";
        } else {
            pending = BackgroundWriter::Write(path_, SerializeLocked());
        }
    }
    // The lock is free again by now: other threads can use the store while the disk works, and
    // Path() and Finish() below take the same mutex.
    if (error.empty()) {
        BackgroundWriter::Result result = pending.Wait();
        if (!result.ok) error = std::move(result.error);
    }
    StorageResult outcome = Finish(Path(), std::move(error));
    // count was taken together with the bytes, so it matches the file even if keys have changed
    // since. The callback runs without the lock and may call back into the store.
    if (outcome && OnSaved) OnSaved(count);
    return outcome;
}

void Preferences::SaveInBackground() {
    size_t count = 0;
    bool bound = false;
    {
        std::lock_guard lock(mutex_);
        count = entries_.size();
        bound = !path_.empty();
        if (bound) {
            // The callback may run after the store is gone, so it carries a weak pointer to test
            // before it uses this. It also carries its own copy of the path, since path_ can be
            // changed by Open() or Close() in the meantime.
            std::weak_ptr<int> alive = alive_;
            BackgroundWriter::Write(path_, SerializeLocked(),
                                    [this, alive, file = path_](const BackgroundWriter::Result& result) {
                                        if (alive.lock()) Finish(file, result.ok ? "" : result.error);
                                    });
        }
    }
    if (!bound) {
        // Goes through Finish() so that this counts as a failed save too, and only after the lock
        // is released, because Finish() takes it.
        Finish({}, "preferences are not bound to a file");
        return;
    }
    if (OnSaved) OnSaved(count);
}

// Must be called without mutex_ held. An empty error means success.
StorageResult Preferences::Finish(const std::filesystem::path& file, std::string error) {
    {
        std::lock_guard lock(mutex_);
        lastSaveFailed_ = !error.empty();
    }
    if (!error.empty()) {
        // Memory keeps every change: the next Save() writes them all.
        if (file.empty()) {
            Log::Error("Preferences not written: " + error);
        } else {
            WriteFailureLog::Failed(file, "Preferences", error);
        }
        return StorageResult::Fail("Preferences not saved: " + error);
    }
    WriteFailureLog::Succeeded(file, "Preferences");
    return StorageResult::Ok();
}

StorageResult Preferences::SaveIfLastFailed() {
    {
        std::lock_guard lock(mutex_);
        // The flag is read in a scope of its own, since Save() locks the mutex again.
        if (!lastSaveFailed_) return StorageResult::Ok();
    }
    return Save();
}

}  // namespace engine
