/*
 * Writes one JSON object per line to an optional file and, while capturing, to a list in memory.
 * Both outputs live in one state object guarded by its mutex. Record returns early when neither
 * output is on, builds the line with the mutex released, then locks again to deliver it.
 */
#include "engine/core/Journal.h"

#include <cmath>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct JournalState {
    static constexpr bool kKept = true;  // written from any thread
    static constexpr std::string_view kStateName = "journal";
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool capture = false;
    std::vector<std::string> lines;

    void Clear() {
        std::lock_guard lock(mutex);
        if (file) std::fclose(file);
        file = nullptr;
        capture = false;
        lines.clear();
    }
};

JournalState& J() {
    return EngineState<JournalState>::Get();
}

}  // namespace

bool Journal::Open(const std::string& path) {
    auto& j = J();
    std::lock_guard lock(j.mutex);
    if (j.file) std::fclose(j.file);
    // Mode "w" empties an existing file. If opening fails, the earlier file is already closed and
    // the pointer is null, so nothing goes to disk.
    j.file = std::fopen(path.c_str(), "w");
    return j.file != nullptr;
}

void Journal::Close() {
    auto& j = J();
    std::lock_guard lock(j.mutex);
    if (j.file) std::fclose(j.file);
    j.file = nullptr;
}

bool Journal::IsOpen() {
    auto& j = J();
    std::lock_guard lock(j.mutex);
    return j.file != nullptr || j.capture;
}

void Journal::StartCapture() {
    auto& j = J();
    std::lock_guard lock(j.mutex);
    j.capture = true;
    j.lines.clear();
}

std::vector<std::string> Journal::Captured() {
    auto& j = J();
    std::lock_guard lock(j.mutex);
    return j.lines;
}

void Journal::StopCapture() {
    auto& j = J();
    std::lock_guard lock(j.mutex);
    j.capture = false;
    j.lines.clear();
}

void Journal::Record(std::string_view kind, const nlohmann::ordered_json& fields) {
    auto& j = J();
    {
        std::lock_guard lock(j.mutex);
        if (!j.file && !j.capture) return;
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // Game time in milliseconds' precision keeps lines short and stable.
    line["t"] = std::round(Time::unscaledTime() * 1000.0) / 1000.0;
    line["frame"] = Time::frameCount();
    line["kind"] = kind;
    // Fields are assigned by key, so one named t, frame or kind replaces the value set above; a
    // non-object adds nothing.
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line[it.key()] = it.value();
    }
    // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
    // where the default would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(j.mutex);
    // Both outputs are tested again, as either may have been turned off since the first check.
    if (j.file) {
        std::fputs(text.c_str(), j.file);
        std::fputc('\n', j.file);
        std::fflush(j.file);
    }
    if (j.capture) j.lines.push_back(std::move(text));
}

}  // namespace engine
