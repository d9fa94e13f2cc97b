#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/text/TimeSpan.h"

// Text builders shared by the screens: a pool, so that timers and score labels refreshed every few frames
// reuse their buffers, and number writers that append digits without making a string of their own.
// A builder is a std::string whose capacity is kept between uses.
class StringBuilderExtensions {
  public:
    static constexpr size_t kDefaultCapacity = 10;
    static constexpr size_t kMaxPooled = 10000;

    // Returns its builder to the pool when destroyed (or at Dispose, once).
    class PooledBuilder {
      public:
        PooledBuilder() = default;
        explicit PooledBuilder(std::unique_ptr<std::string> builder) : builder_(std::move(builder)) {}
        PooledBuilder(PooledBuilder&&) noexcept = default;
        PooledBuilder& operator=(PooledBuilder&& other) noexcept;
        PooledBuilder(const PooledBuilder&) = delete;
        PooledBuilder& operator=(const PooledBuilder&) = delete;
        ~PooledBuilder() { Dispose(); }

        // Empty once disposed.
        std::string* get() const { return builder_.get(); }
        std::string& operator*() const { return *builder_; }
        std::string* operator->() const { return builder_.get(); }
        // A second call does nothing: the handle owns its builder, so it goes back to the pool only once.
        void Dispose();

      private:
        std::unique_ptr<std::string> builder_;
    };

    // A cleared builder from the pool (a new one when the pool is empty); `builder` points at it until the
    // handle is disposed.
    [[nodiscard]] static PooledBuilder GetPooled(std::string*& builder);
    [[nodiscard]] static PooledBuilder GetPooled();
    // Builders waiting in the pool, for tests.
    static size_t PooledCount();
    static void ClearPool();

    // Appends the number's digits, after a "-" when negative, left-padded with padChar up to padCount digits
    // (-5 with 2 and '0' gives "-05"). Allocates only when the builder must grow.
    static void AppendNumber(std::string& builder, int number, int padCount = 0, char padChar = '0');
    static void AppendNumber(std::string& builder, int64_t number, int padCount = 0, char padChar = '0');

    // The two largest units: "03d 04h", "01h 05m" or "02m 09s" (two digits each).
    static void AppendTimer(std::string& builder, engine::TimeSpan span);
    // "05h 03m 09s": the hours of the day, days are not shown.
    static void AppendTimerHMS(std::string& builder, engine::TimeSpan span);

    // Digits of a magnitude, counted with integers (1 for 0).
    static int DigitCount(uint64_t magnitude);

  private:
    static void Return(std::unique_ptr<std::string> builder);
    static void AppendMagnitude(std::string& builder, bool negative, uint64_t magnitude, int padCount,
                                char padChar);
};
