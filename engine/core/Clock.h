#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace engine {

// 100 ns ticks since 0001-01-01 00:00, the unit of every date-time in the game.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The device's clocks. No code outside engine/ reads the system clock; everything goes through Clock.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual int64_t UtcNowTicks() = 0;
    // Offset of the device's local time from UTC, in ticks.
    virtual int64_t LocalOffsetTicks() = 0;
    // Monotonic real time in seconds since an arbitrary origin.
    virtual double MonotonicSeconds() = 0;
};

class SystemClock : public IClock {
  public:
    int64_t UtcNowTicks() override;
    int64_t LocalOffsetTicks() override;
    double MonotonicSeconds() override;
};

// A clock that moves only when told to: tests and headless runs.
class ManualClock : public IClock {
  public:
    explicit ManualClock(int64_t utcTicks = kUnixEpochTicks, int64_t localOffsetTicks = 0)
        : utc_(utcTicks), offset_(localOffsetTicks) {}
    int64_t UtcNowTicks() override { return utc_.load(); }
    int64_t LocalOffsetTicks() override { return offset_.load(); }
    double MonotonicSeconds() override { return static_cast<double>(mono_.load()) / kTicksPerSecond; }

    void Advance(double seconds);
    void SetUtcTicks(int64_t ticks) { utc_ = ticks; }
    void SetLocalOffsetTicks(int64_t ticks) { offset_ = ticks; }

  private:
    std::atomic<int64_t> utc_;
    std::atomic<int64_t> offset_;
    std::atomic<int64_t> mono_{0};
};

class Clock {
  public:
    static IClock& Current();
    // Replaces the clock; nullptr restores the system clock.
    static void Set(std::shared_ptr<IClock> clock);
    static int64_t UtcNowTicks() { return Current().UtcNowTicks(); }
    static int64_t LocalNowTicks() { return Current().UtcNowTicks() + Current().LocalOffsetTicks(); }
    static int64_t LocalOffsetTicks() { return Current().LocalOffsetTicks(); }
    static double RealtimeSeconds() { return Current().MonotonicSeconds(); }
};

}  // namespace engine
