/*
 * Keeps one set of failure messages per file, guarded by a mutex, so a failed write logs an error
 * only when its message is not yet in that file's set. A successful write drops the whole set,
 * after which the same message is logged again. Both paths log after the locked block ends, so the
 * mutex is not held while the log is written.
 */
#include "engine/storage/WriteFailureLog.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Failures {
    static constexpr bool kKept = true;  // writes fail on any thread
    static constexpr std::string_view kStateName = "write failures";
    std::mutex mutex;
    std::map<std::string, std::set<std::string>, std::less<>> byFile;
    void Clear() { WriteFailureLog::ResetForTests(); }
};

Failures& F() {
    return EngineState<Failures>::Get();
}

}  // namespace

bool WriteFailureLog::Failed(const std::filesystem::path& file, std::string_view what,
                             std::string_view message) {
    {
        auto& f = F();
        std::lock_guard lock(f.mutex);
        // operator[] creates the set on a file's first failure, and second is false when the
        // message was already there.
        if (!f.byFile[file.string()].emplace(message).second) return false;
    }
    Log::Error(std::string(what) + " not written: " + std::string(message));
    return true;
}

void WriteFailureLog::Succeeded(const std::filesystem::path& file, std::string_view what) {
    {
        auto& f = F();
        std::lock_guard lock(f.mutex);
        auto it = f.byFile.find(file.string());
        if (it == f.byFile.end()) return;
        f.byFile.erase(it);
    }
    Log::Info(std::string(what) + " written again");
}

void WriteFailureLog::ResetForTests() {
    auto& f = F();
    std::lock_guard lock(f.mutex);
    f.byFile.clear();
}

}  // namespace engine
