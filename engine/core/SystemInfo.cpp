#include "engine/core/SystemInfo.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace engine {
namespace {

std::atomic<int> s_override{-1};

int MachineMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    const int64_t megabytes = static_cast<int64_t>(pages) * pageSize / (1024 * 1024);
    return megabytes > INT32_MAX ? INT32_MAX : static_cast<int>(megabytes);
}

}  // namespace

int SystemInfo::systemMemorySize() {
    const int set = s_override.load(std::memory_order_relaxed);
    return set >= 0 ? set : MachineMemory();
}

void SystemInfo::SetSystemMemorySize(int megabytes) {
    s_override.store(megabytes < 0 ? -1 : megabytes, std::memory_order_relaxed);
}

void SystemInfo::Reset() {
    s_override.store(-1, std::memory_order_relaxed);
}

}  // namespace engine
