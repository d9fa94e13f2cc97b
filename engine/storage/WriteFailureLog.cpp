#include "engine/storage/WriteFailureLog.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::mutex g_mutex;
std::map<std::string, std::set<std::string>, std::less<>> g_failures;

}  // namespace

bool WriteFailureLog::Failed(const std::filesystem::path& file, std::string_view what,
                             std::string_view message) {
    {
        std::lock_guard lock(g_mutex);
        if (!g_failures[file.string()].emplace(message).second) return false;
    }
    Log::Error(std::string(what) + " not written: " + std::string(message));
    return true;
}

void WriteFailureLog::Succeeded(const std::filesystem::path& file, std::string_view what) {
    {
        std::lock_guard lock(g_mutex);
        auto it = g_failures.find(file.string());
        if (it == g_failures.end()) return;
        g_failures.erase(it);
    }
    Log::Info(std::string(what) + " written again");
}

void WriteFailureLog::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_failures.clear();
}

}  // namespace engine
