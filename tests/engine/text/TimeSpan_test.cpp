/*
 * Text conversion is checked against tables of tick counts and strings, and the value side against
 * hand-computed spans. Each good string goes through TryParse, and each bad one is also given to
 * Parse, because the first reports failure as an empty result and the second as an exception type.
 * The tables use the k constants, so an expected value reads as a sum of days, hours, minutes,
 * seconds and ticks. A final group covers construction, rounding from double and the limits of the
 * 64-bit tick count. No test sets the clock or depends on another test.
 */
#include "engine/text/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TextClock.h"
#include "engine/text/TextErrors.h"

using engine::TimeSpan;

namespace {

constexpr int64_t kDay = TimeSpan::TicksPerDay;
constexpr int64_t kHour = TimeSpan::TicksPerHour;
constexpr int64_t kMinute = TimeSpan::TicksPerMinute;
constexpr int64_t kSecond = TimeSpan::TicksPerSecond;

struct TextCase {
    int64_t ticks;
    const char* text;
};

// The canonical text: days appear only when they are not zero, and the fraction is either absent
// or exactly seven digits, one digit per power of ten down to a single tick. So half a second
// prints as .5000000. The last two rows are the ends of the range, and the magnitude of INT64_MIN
// is one more than INT64_MAX, so it cannot be held as a positive int64_t on the way in or out.
constexpr TextCase kConstantForms[] = {
    {0, "00:00:00"},
    {1, "00:00:00.0000001"},
    {-1, "-00:00:00.0000001"},
    {kSecond / 2, "00:00:00.5000000"},
    {59 * kSecond, "00:00:59"},
    {23 * kHour + 59 * kMinute, "23:59:00"},
    {kDay, "1.00:00:00"},
    {kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 5'000'000, "1.02:03:04.5000000"},
    {-(kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 5'000'000), "-1.02:03:04.5000000"},
    {365 * kDay + 1'234'567, "365.00:00:00.1234567"},
    {INT64_MAX, "10675199.02:48:05.4775807"},
    {INT64_MIN, "-10675199.02:48:05.4775808"},
};

}  // namespace

TEST(TimeSpanText, ConstantFormBothWays) {
    for (const TextCase& c : kConstantForms) {
        EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text);
        // An assertion on has_value comes first because reading an empty optional below would be
        // undefined.
        const auto parsed = TimeSpan::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
    }
}

// Input that ToString would not produce but the parser accepts. A lone number means days, two
// parts mean hours and minutes, and surrounding white space is ignored. Fraction digits count from
// the left, so .1 is 1,000,000 ticks while .0000012 is 12.
TEST(TimeSpanText, ParsesLooserForms) {
    for (const TextCase& c : {
             TextCase{5 * kDay, "5"},
             TextCase{-5 * kDay, "-5"},
             TextCase{0, "-0"},
             TextCase{0, "0:0"},
             TextCase{kHour + 2 * kMinute, "1:2"},
             TextCase{kHour + 2 * kMinute + 3 * kSecond, "1:02:3"},
             TextCase{kDay + 2 * kHour + 3 * kMinute, "1.02:03"},
             TextCase{10 * kHour + 20 * kMinute + 30 * kSecond + 1'000'000, "  10:20:30.1\t"},
             TextCase{1'234'567, "0:00:00.1234567"},
             TextCase{12, "0:0:0.0000012"},
             TextCase{-(12 * kHour + 30 * kMinute), "\n-12:30 "},
             TextCase{10'675'199 * kDay, "10675199"},
             TextCase{3 * kDay, "0003"},
         }) {
        const auto parsed = TimeSpan::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(TimeSpan::Parse(c.text).Ticks(), c.ticks);
    }
}

// Separates text of the wrong shape from well-shaped text whose number is too large. Three digits
// of hours, as in 123:00, break the shape, while 24:00 has the right shape but an hour out of
// range. An eighth fraction digit counts as overflow, as does a day number too long for any
// integer type.
TEST(TimeSpanText, RejectsBadFormsAndOutOfRangeParts) {
    enum class Error { Format, Overflow };
    struct Case {
        const char* text;
        Error error;
    };
    for (const Case& c : {
             Case{"", Error::Format},
             Case{"   ", Error::Format},
             Case{"-", Error::Format},
             Case{"+1", Error::Format},
             Case{"--1", Error::Format},
             Case{"- 1", Error::Format},
             Case{"1.2.3", Error::Format},
             Case{"1.2", Error::Format},
             Case{"1:", Error::Format},
             Case{":1", Error::Format},
             Case{"1::2", Error::Format},
             Case{"1:2:3:4", Error::Format},
             Case{"1:2:3.", Error::Format},
             Case{"1:2:3.4x", Error::Format},
             Case{"1:2.5", Error::Format},
             Case{"123:00", Error::Format},
             Case{"1:234", Error::Format},
             Case{"1 2", Error::Format},
             Case{"1,5", Error::Format},
             Case{"1.02:03:04,5", Error::Format},
             Case{"abc", Error::Format},
             Case{"24:00", Error::Overflow},
             Case{"0:60", Error::Overflow},
             Case{"0:0:60", Error::Overflow},
             Case{"1.24:00:00", Error::Overflow},
             Case{"0:00:00.12345678", Error::Overflow},
             Case{"10675199.02:48:05.4775808", Error::Overflow},
             Case{"-10675199.02:48:05.4775809", Error::Overflow},
             Case{"10675200", Error::Overflow},
             Case{"99999999999999999999999999", Error::Overflow},
             Case{"99999999999999999999999999.00:00", Error::Overflow},
         }) {
        // TryParse folds both kinds of failure into one empty result, so only Parse can tell them
        // apart.
        EXPECT_FALSE(TimeSpan::TryParse(c.text).has_value()) << c.text;
        if (c.error == Error::Format) {
            EXPECT_THROW(TimeSpan::Parse(c.text), engine::FormatError) << c.text;
        } else {
            EXPECT_THROW(TimeSpan::Parse(c.text), engine::OverflowError) << c.text;
        }
    }
}

TEST(TimeSpanText, ToStringReadsBackForSpreadOfTicks) {
    // A fixed seed makes each run test the same values, so a failure can be repeated. The state is
    // unsigned because its multiplication is meant to wrap, which would be undefined for a signed
    // type.
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const auto ticks = static_cast<int64_t>(state >> (i % 40));  // small and large magnitudes
        // Negation cannot overflow here: an odd i gives an odd shift of at least 1, which clears
        // the top bit, so ticks is not negative on that branch. An even i may shift by 0 and yield
        // a negative value directly.
        const int64_t signedTicks = i % 2 == 0 ? ticks : -ticks;
        const auto back = TimeSpan::TryParse(TimeSpan(signedTicks).ToString());
        ASSERT_TRUE(back.has_value()) << TimeSpan(signedTicks).ToString();
        EXPECT_EQ(back->Ticks(), signedTicks);
    }
}

// Negating a span negates each component, so the parts still add up to the total: minus 1 day,
// minus 2 hours and so on.
TEST(TimeSpanValue, ComponentsCarryTheSign) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Ticks(), kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 5 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    const TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Minutes(), -3);
    EXPECT_EQ(negative.Seconds(), -4);
    EXPECT_EQ(negative.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, -90).TotalMinutes(), -1.5);
    // The one-argument constructor takes ticks, and a millisecond is 10,000 of them, so 15,000
    // reads as 1.5.
    EXPECT_DOUBLE_EQ(TimeSpan(15'000).TotalMilliseconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 1, 500).TotalSeconds(), 1.5);
    // Parts beyond their usual range simply add up.
    EXPECT_EQ(TimeSpan(0, 0, 90), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);
    // About 2.1 billion days at 864 billion ticks each is far past the 64-bit range, so the
    // constructor must detect the overflow instead of wrapping.
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0, 0), engine::OverflowError);
}

TEST(TimeSpanValue, FromDoublesAreExactToTheTick) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5'000);
    // This is 0.4 of a tick and rounds to 0, while the next line is 0.6 of a tick and rounds to 1.
    // Truncation would give 0 for both.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(-2.25).Ticks(), -22'500'000);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    // 0.1 has no exact binary form, so the result must be rounded to the nearest tick to come out
    // whole.
    EXPECT_EQ(TimeSpan::FromHours(0.1).Ticks(), 3'600'000'000);
    EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(36, 0, 0));
    EXPECT_EQ(TimeSpan::FromTicks(42).Ticks(), 42);
    EXPECT_THROW(TimeSpan::FromDays(1e300), engine::OverflowError);
    // The range ends near 10,675,199 days, so this fails by a small margin, unlike the huge value
    // above.
    EXPECT_THROW(TimeSpan::FromDays(-11'000'000), engine::OverflowError);
    EXPECT_THROW(TimeSpan::FromSeconds(INFINITY), engine::OverflowError);
    // NaN has no direction in which to overflow, so it is reported as a bad argument, not as an
    // overflow.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
}

TEST(TimeSpanValue, ArithmeticChecksOverflow) {
    const TimeSpan a(1, 0, 0), b(0, 30, 0);
    EXPECT_EQ(a + b, TimeSpan(1, 30, 0));
    EXPECT_EQ(b - a, TimeSpan(0, -30, 0));
    EXPECT_EQ((b - a).Duration(), TimeSpan(0, 30, 0));
    EXPECT_EQ(a * 1.5, TimeSpan(1, 30, 0));
    EXPECT_EQ(a / 4, TimeSpan(0, 15, 0));
    // Dividing by another span gives a plain ratio, whereas dividing by a number gives a span.
    EXPECT_DOUBLE_EQ(a / b, 2.0);
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::Zero, -b);
    TimeSpan c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);

    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), engine::OverflowError);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), engine::OverflowError);
    // The result would be 2 to the power 63, one past the largest tick count. Duration fails on
    // the same value for the same reason.
    EXPECT_THROW(-TimeSpan::MinValue, engine::OverflowError);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), engine::OverflowError);
    EXPECT_THROW(TimeSpan::MaxValue * 2.0, engine::OverflowError);
    // The divisor is a double, so the quotient is infinite, which is reported as an overflow like
    // other results out of range.
    EXPECT_THROW(a / 0.0, engine::OverflowError);
    // The opposite direction is fine, since the negative side of the range is one tick longer.
    EXPECT_EQ(-TimeSpan::MaxValue, TimeSpan(INT64_MIN + 1));
}
