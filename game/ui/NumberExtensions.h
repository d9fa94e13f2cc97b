#pragma once

#include <cstdint>
#include <string>

// Short score texts: from 10,000,000 the value in millions with "M", from 100,000 in thousands with "K",
// smaller values in full without separators.
class NumberExtensions {
  public:
    static constexpr int64_t kMillionsFrom = 10'000'000;
    static constexpr int64_t kThousandsFrom = 100'000;

    // Whole numbers truncate: 12,999,999 gives "12M", 123,999 gives "123K". The boss map uses these.
    static std::string ToScoreString(int value);
    static std::string ToScoreString(unsigned value);
    // The divided value is rounded (half to even) instead: 150,600 gives "151K"; below 100,000 the value
    // rounded, without decimals. The ranking screens and the run's score labels use it.
    static std::string ToScoreString(double value);

    // The same texts appended to a builder. These allocate only when the builder must grow, so a label
    // refreshed several times a second can reuse one buffer.
    static void AppendScore(std::string& builder, int64_t value);
    static void AppendScore(std::string& builder, double value);
};
