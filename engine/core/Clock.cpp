/*
 * Supplies wall time, local offset and monotonic time through one replaceable clock. Readers
 * follow an atomic pointer without locking, while Set() swaps the clock under a mutex.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/core/EngineState.h"

namespace engine {
namespace {

struct ClockSlot {
    static constexpr bool kKept = true;  // read from any thread
    static constexpr std::string_view kStateName = "clock";
    std::mutex mutex;
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    // Must stay declared after clock, whose pointer initialises it.
    std::atomic<IClock*> raw{clock.get()};
    // Replaced clocks stay alive here: another thread may still be reading through one.
    std::vector<std::shared_ptr<IClock>> graveyard;

    void Clear() { Clock::Set(nullptr); }
};

ClockSlot& Slot() {
    return EngineState<ClockSlot>::Get();
}

}  // namespace

int64_t SystemClock::UtcNowTicks() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 give ticks: one second past the Unix epoch adds 10,000,000.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t SystemClock::LocalOffsetTicks() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds, so an hour ahead of UTC, 3600, becomes 36,000,000,000 ticks.
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

double SystemClock::MonotonicSeconds() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

void ManualClock::Advance(double seconds) {
    // Both times move by the same rounded amount; 0.5 seconds adds 5,000,000 ticks to each.
    auto ticks = static_cast<int64_t>(std::llround(seconds * kTicksPerSecond));
    utc_ += ticks;
    mono_ += ticks;
}

IClock& Clock::Current() {
    return *Slot().raw.load();
}

void Clock::Set(std::shared_ptr<IClock> clock) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!clock) clock = std::make_shared<SystemClock>();
    // The old clock is kept before the swap, so a reference already obtained from Current() stays
    // valid.
    slot.graveyard.push_back(slot.clock);
    slot.clock = std::move(clock);
    slot.raw = slot.clock.get();
}

}  // namespace engine
