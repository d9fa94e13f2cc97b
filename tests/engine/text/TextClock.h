#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/Clock.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {
// Readable failure messages.
inline void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToIso8601String();
}
inline void PrintTo(const TimeSpan& t, std::ostream* os) {
    *os << t.ToString();
}
}  // namespace engine

// A manual device clock for the length of one test, so that "now" and the local offset are fixed.
class TextClockTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Clock::Set(clock); }
    void TearDown() override { engine::Clock::Set(nullptr); }

    void SetNow(int64_t utcTicks, int64_t offsetTicks) {
        clock->SetUtcTicks(utcTicks);
        clock->SetLocalOffsetTicks(offsetTicks);
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};
