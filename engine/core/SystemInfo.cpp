/*
 * Reports the device's memory from an override if one is set, otherwise from sysconf. The override
 * is a single atomic int in which -1 means unset, so 0 still counts as a set value.
 */
#include "engine/core/SystemInfo.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "engine/core/EngineState.h"

namespace engine {
namespace {

struct MemoryOverride {
    static constexpr bool kKept = true;  // read from any thread
    static constexpr std::string_view kStateName = "system info";
    std::atomic<int> megabytes{-1};
    void Clear() { megabytes.store(-1, std::memory_order_relaxed); }
};

std::atomic<int>& Override() {
    return EngineState<MemoryOverride>::Get().megabytes;
}

int MachineMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened to 64 bits before multiplying: 2097152 pages of 4096 bytes come to 8192 megabytes,
    // though the byte count would overflow 32 bits.
    const int64_t megabytes = static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
    return megabytes > INT32_MAX ? INT32_MAX : static_cast<int>(megabytes);
}

}  // namespace

int SystemInfo::systemMemorySize() {
    const int set = Override().load(std::memory_order_relaxed);
    return set >= 0 ? set : MachineMemory();
}

void SystemInfo::SetSystemMemorySize(int megabytes) {
    Override().store(megabytes < 0 ? -1 : megabytes, std::memory_order_relaxed);
}

void SystemInfo::Reset() {
    Override().store(-1, std::memory_order_relaxed);
}

}  // namespace engine
