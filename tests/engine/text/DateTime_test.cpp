/*
 * Checks DateTime, a count of ticks from 0001-01-01 with a kind label, against dates worked out by
 * other means. The first tests cover the calendar, the parts, arithmetic and comparison; the later
 * ones cover the clock, Unix seconds, and the ISO, pattern and web date texts, mostly by writing a
 * value and reading it back. Equality looks at ticks alone, so wherever the kind matters it has a
 * check of its own. Tests that depend on the present time or the local offset use the
 * TextClockTest fixture and set both themselves.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "TextClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

constexpr int64_t kDay = TimeSpan::TicksPerDay;
constexpr int64_t kHour = TimeSpan::TicksPerHour;
constexpr int64_t kMinute = TimeSpan::TicksPerMinute;
constexpr int64_t kSecond = TimeSpan::TicksPerSecond;

// Gives expected values as plain ticks, so that they can be added to and compared without a kind.
// The constructor behind it is checked against the naive calendar below.
int64_t Ticks(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s).Ticks();
}

}  // namespace

// Walks every day from 0001-01-01 to 9999-12-31 with a naive calendar of its own and checks the
// conversions both ways, the day of the year and the day of the week on a spread of days.
TEST(DateTimeCalendar, EveryDayAgreesWithANaiveCalendar) {
    // Written out again here so that the walk does not lean on DateTime::IsLeapYear, which it
    // helps to check.
    auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int y = 1, m = 1, d = 1, dayOfYear = 1, checked = 0;
    int weekday = 1;  // 0001-01-01 was a Monday
    for (int64_t n = 0;; ++n) {
        const int length = m == 2 && leap(y) ? 29 : lengths[static_cast<size_t>(m - 1)];
        // The years at both ends of the range and around the century rules are checked day by day.
        // Elsewhere the first and last day of each month and each 97th day are enough, which keeps
        // the walk quick.
        const bool special = y <= 5 || y == 1600 || y == 1900 || y == 2000 || y == 2024 || y >= 9996;
        if (special || d == 1 || d == length || n % 97 == 0) {
            // Starts 12345 ticks into the day, so the parts must round down to the day and cannot
            // rely on an exact midnight.
            const DateTime t(n * kDay + 12345, DateTimeKind::Utc);
            ASSERT_EQ(DateTime(y, m, d).Ticks(), n * kDay) << y << "-" << m << "-" << d;
            ASSERT_EQ(t.Year(), y);
            ASSERT_EQ(t.Month(), m);
            ASSERT_EQ(t.Day(), d);
            ASSERT_EQ(t.DayOfYear(), dayOfYear);
            ASSERT_EQ(static_cast<int>(t.DayOfWeek()), weekday);
            ASSERT_EQ(DateTime::DaysInMonth(y, m), length);
            ++checked;
        }
        weekday = (weekday + 1) % 7;
        ++dayOfYear;
        // Moves the naive calendar on by one day, carrying into the month and then the year; the
        // walk ends once year 9999 is complete.
        if (++d > length) {
            d = 1;
            if (++m > 12) {
                m = 1;
                dayOfYear = 1;
                if (++y > 9999) break;
            }
        }
    }
    // Guards against a walk that stops early or skips its checks. First and last days of months
    // alone give 9999 * 24 = 239976 checks, so the figure also needs the special years or the
    // spread of other days.
    EXPECT_GT(checked, 250'000);
}

TEST(DateTimeCalendar, KnownInstants) {
    EXPECT_EQ(Ticks(1, 1, 1), 0);
    EXPECT_EQ(Ticks(1970, 1, 1), engine::kUnixEpochTicks);
    EXPECT_EQ(Ticks(2000, 2, 29), 630'873'792'000'000'000);
    // The constructor goes down to milliseconds of 10000 ticks each, so the last 9999 ticks of the
    // calendar have to be added by hand.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::UnixEpoch.Kind(), DateTimeKind::Utc);

    struct Case {
        int y, m, d;
        DayOfWeek day;
    };
    for (const Case& c : {Case{1, 1, 1, DayOfWeek::Monday}, Case{1900, 1, 1, DayOfWeek::Monday},
                          Case{1970, 1, 1, DayOfWeek::Thursday}, Case{1994, 11, 6, DayOfWeek::Sunday},
                          Case{2000, 1, 1, DayOfWeek::Saturday}, Case{2024, 3, 5, DayOfWeek::Tuesday},
                          Case{9999, 12, 31, DayOfWeek::Friday}}) {
        EXPECT_EQ(DateTime(c.y, c.m, c.d).DayOfWeek(), c.day) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    EXPECT_FALSE(DateTime::IsLeapYear(1));
    EXPECT_TRUE(DateTime::IsLeapYear(4));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    // Covers the three rules with the years above: 2023 is not divisible by 4, 1900 is divisible
    // by 100 but not 400, and 2000 is divisible by 400.
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(0, 1), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(10000), std::out_of_range);
}

TEST(DateTimeCalendar, ConstructorRejectsPartsOutOfRange) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row has one bad part and is otherwise valid, so a missing check cannot hide behind
    // another. 29 February 1900 is refused because 1900 is not a leap year.
    for (const Case& c :
         {Case{0, 1, 1, 0, 0, 0, 0}, Case{10000, 1, 1, 0, 0, 0, 0}, Case{2024, 0, 1, 0, 0, 0, 0},
          Case{2024, 13, 1, 0, 0, 0, 0}, Case{2024, 1, 0, 0, 0, 0, 0}, Case{2024, 1, 32, 0, 0, 0, 0},
          Case{1900, 2, 29, 0, 0, 0, 0}, Case{2024, 2, 30, 0, 0, 0, 0}, Case{2024, 4, 31, 0, 0, 0, 0},
          Case{2024, 1, 1, 24, 0, 0, 0}, Case{2024, 1, 1, -1, 0, 0, 0}, Case{2024, 1, 1, 0, 60, 0, 0},
          Case{2024, 1, 1, 0, 0, 60, 0}, Case{2024, 1, 1, 0, 0, 0, 1000}}) {
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::out_of_range)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    }
    EXPECT_NO_THROW(DateTime(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTimeParts, ComponentsDateAndTimeOfDay) {
    // Adds 7890 ticks, less than a millisecond, to show that Millisecond drops them while
    // TimeOfDay keeps them.
    const DateTime t(DateTime(2024, 3, 5, 10, 20, 30, 456, DateTimeKind::Local).Ticks() + 7890,
                     DateTimeKind::Local);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 10);
    EXPECT_EQ(t.Minute(), 20);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 456);
    EXPECT_EQ(t.DayOfYear(), 31 + 29 + 5);
    EXPECT_EQ(t.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
    // 456 ms are 4560000 ticks, and the extra 7890 make 4567890.
    EXPECT_EQ(t.TimeOfDay().Ticks(), 10 * kHour + 20 * kMinute + 30 * kSecond + 4'567'890);
}

// Ticks outside the calendar can come from a damaged file; the parts must still be well defined.
TEST(DateTimeParts, UncheckedTicksAreSafeToRead) {
    for (int64_t ticks : {INT64_MIN, int64_t{-1}, DateTime::MaxTicks + 1, INT64_MAX}) {
        // The constructor from ticks accepts any number without a check, unlike the one from
        // calendar parts.
        const DateTime t(ticks);
        EXPECT_FALSE(DateTime::IsValidTicks(ticks));
        EXPECT_GE(t.Month(), 1);
        EXPECT_LE(t.Month(), 12);
        EXPECT_GE(t.Hour(), 0);
        EXPECT_FALSE(t.ToIso8601String().empty());
        EXPECT_FALSE(t.ToWebDateString().empty());
        EXPECT_GE(t.DayOfYear(), 1);
        EXPECT_GE(t.Date().TimeOfDay().Ticks(), 0);
        (void)t.ToUnixSeconds();
        // Adding nothing still throws, because the sum itself is checked: an invalid value cannot
        // be carried on through arithmetic.
        EXPECT_THROW(t.AddTicks(0), std::out_of_range);
    }
    EXPECT_TRUE(DateTime::IsValidTicks(0));
    EXPECT_TRUE(DateTime::IsValidTicks(DateTime::MaxTicks));
}

TEST(DateTimeArithmetic, AddMonthsAndYearsClampTheDay) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The day is cut to the length of the target month, so 31 January plus one month is 29
    // February in 2024 and 28 in 2023. Going back 17 months from May 2024 crosses two year ends to
    // December 2022. The last row is the longest step from the first month: 9998 * 12 + 11 =
    // 119987.
    for (const Case& c : {Case{DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
                          Case{DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
                          Case{DateTime(2023, 3, 31), -1, DateTime(2023, 2, 28)},
                          Case{DateTime(2024, 5, 15), -17, DateTime(2022, 12, 15)},
                          Case{DateTime(2024, 12, 10), 1, DateTime(2025, 1, 10)},
                          Case{DateTime(1, 1, 1), 119'987, DateTime(9999, 12, 1)}}) {
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToIso8601String() << " + " << c.months;
    }
    const DateTime leapDay(2024, 2, 29, 13, 14, 15, DateTimeKind::Utc);
    // Equality ignores the kind, so this only compares ticks; the kind is checked two lines
    // further down.
    EXPECT_EQ(leapDay.AddYears(1), DateTime(2025, 2, 28, 13, 14, 15));
    EXPECT_EQ(leapDay.AddYears(4), DateTime(2028, 2, 29, 13, 14, 15));
    EXPECT_EQ(leapDay.AddYears(1).Kind(), DateTimeKind::Utc);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    // One month before January of year 1 would be in year 0, which the calendar does not have.
    EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(8000), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(-2024), std::out_of_range);
    // Two billion years are 24 billion months, more than an int holds. The call has to throw and
    // not wrap round to some valid date.
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(2'000'000'000), std::out_of_range);
}

TEST(DateTimeArithmetic, AddSpansAndFractionsToTheTick) {
    const DateTime t(2024, 3, 5, 10, 0, 0, DateTimeKind::Utc);
    // One and a half days are 36 hours, from 10:00 on the 5th to 22:00 on the 6th.
    EXPECT_EQ(t.AddDays(1.5), DateTime(2024, 3, 6, 22, 0, 0));
    EXPECT_EQ(t.AddHours(-10.5), DateTime(2024, 3, 4, 23, 30, 0));
    EXPECT_EQ(t.AddMinutes(90), DateTime(2024, 3, 5, 11, 30, 0));
    // A second is 10000000 ticks, so a quarter is 2500000; fractions must come through without
    // rounding to milliseconds.
    EXPECT_EQ(t.AddSeconds(0.25).Ticks() - t.Ticks(), 2'500'000);
    EXPECT_EQ(t.AddMilliseconds(0.5).Ticks() - t.Ticks(), 5'000);
    EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Utc);
    // TimeSpan takes hours, minutes and seconds with three arguments but days first with four, so
    // the next line subtracts a day and not an hour.
    EXPECT_EQ(t + TimeSpan(1, 0, 0), DateTime(2024, 3, 5, 11, 0, 0));
    EXPECT_EQ(t - TimeSpan(1, 0, 0, 0), DateTime(2024, 3, 4, 10, 0, 0));
    // February 2024 has 29 days, and swapping the operands turns the span negative.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 1) - DateTime(2024, 3, 1), TimeSpan(-29, 0, 0, 0));

    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.Add(TimeSpan::MinValue), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue.Add(TimeSpan::MaxValue), std::out_of_range);
    // Comparisons with NaN are false, so a check that only asks whether the amount is too small or
    // too large would let it through to the conversion.
    EXPECT_THROW(t.AddDays(std::nan("")), std::out_of_range);
    EXPECT_THROW(t.AddDays(1e300), std::out_of_range);
    EXPECT_THROW(t.AddSeconds(INFINITY), std::out_of_range);
}

TEST(DateTimeArithmetic, ComparisonIgnoresKind) {
    const DateTime utc(1000, DateTimeKind::Utc);
    const DateTime local(1000, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(DateTime(999, DateTimeKind::Local), utc);
    EXPECT_GT(DateTime(1001), local);
    // SpecifyKind changes the label and does not convert: the ticks stay at 1000.
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Ticks(), 1000);
}

using DateTimeClock = TextClockTest;

TEST_F(DateTimeClock, NowAndConversionsUseTheDeviceClock) {
    const int64_t utc = DateTime(2024, 3, 5, 10, 0, 0).Ticks();
    // Sets 10:00 UTC with local time two hours ahead; the expected 12:00 and 14:00 below follow
    // from this offset.
    SetNow(utc, 2 * kHour);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(utc));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 5, 12, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 5));

    const DateTime noon(2024, 3, 5, 12, 0, 0);
    // Unspecified reads as local when going to UTC and as UTC when going to local.
    EXPECT_EQ(noon.ToUniversalTime(), DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(noon.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(noon.ToLocalTime(), DateTime(2024, 3, 5, 14, 0, 0));
    EXPECT_EQ(noon.ToLocalTime().Kind(), DateTimeKind::Local);
    // A value that already has the wanted kind is returned unshifted, so converting twice does no
    // harm.
    EXPECT_EQ(DateTime::SpecifyKind(noon, DateTimeKind::Utc).ToUniversalTime(), noon);
    EXPECT_EQ(DateTime::SpecifyKind(noon, DateTimeKind::Local).ToLocalTime(), noon);
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());

    // Near the ends the conversion stops at the calendar's limits.
    EXPECT_EQ(DateTime(kHour, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue);
    // One hour before the end plus the two-hour offset would pass MaxTicks by an hour, so the
    // result stays at MaxValue and does not throw, unlike arithmetic.
    EXPECT_EQ(DateTime(DateTime::MaxTicks - kHour, DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue);
}

TEST_F(DateTimeClock, UnixSeconds) {
    // The offset of minus five hours would expose any local time slipping into FromUnixSeconds,
    // which has to give UTC.
    SetNow(engine::kUnixEpochTicks, -5 * kHour);
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2023, 11, 14, 22, 13, 20, DateTimeKind::Utc).ToUnixSeconds(), 1'700'000'000);
    // Rounded down, also before 1970.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::MinValue.ToUnixSeconds(), -62'135'596'800);
    EXPECT_EQ(DateTime::FromUnixSeconds(253'402'300'799), DateTime(9999, 12, 31, 23, 59, 59));
    // One second past 23:59:59 on 31 December 9999, and the next line is one second before year 1.
    EXPECT_THROW(DateTime::FromUnixSeconds(253'402'300'800), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(-62'135'596'801), std::out_of_range);
    // This many seconds cannot be turned into ticks within 64 bits, so the range has to be settled
    // before multiplying.
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MIN), std::out_of_range);
    // A local reading is converted first: 19:00 at UTC-5 is midnight UTC.
    EXPECT_EQ(DateTime(1969, 12, 31, 19, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 0);
    // Unspecified counts as UTC here, while ToUniversalTime reads it as local. Read as local at
    // UTC-5 it would give 5 * 3600 = 18000.
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Unspecified).ToUnixSeconds(), 0);
}

TEST(DateTimeIso, ParsesTheFormsWeWrite) {
    struct Case {
        const char* text;
        int64_t ticks;
        DateTimeKind kind;
    };
    const int64_t day = Ticks(2024, 3, 5);
    const int64_t time = day + 10 * kHour + 20 * kMinute + 30 * kSecond;
    // A zone offset is subtracted to reach UTC: 10:20:30+02:00 is 08:20:30, and -05:30 adds five
    // and a half hours. Any zone makes the kind Utc; without one it is Unspecified. Fraction
    // digits fill from the left, so .5 is 5000000 ticks and a seventh digit counts single ticks.
    for (const Case& c : {
             Case{"2024-03-05", day, DateTimeKind::Unspecified},
             Case{"2024-03-05T10:20:30", time, DateTimeKind::Unspecified},
             Case{"2024-03-05 10:20:30", time, DateTimeKind::Unspecified},
             Case{"2024-03-05T10:20", time - 30 * kSecond, DateTimeKind::Unspecified},
             Case{"2024-03-05T10:20:30.5", time + 5'000'000, DateTimeKind::Unspecified},
             Case{"2024-03-05T10:20:30.1234567", time + 1'234'567, DateTimeKind::Unspecified},
             Case{"2024-03-05T10:20:30Z", time, DateTimeKind::Utc},
             Case{"2024-03-05T10:20:30.0000001z", time + 1, DateTimeKind::Utc},
             Case{"2024-03-05T10:20:30+02:00", time - 2 * kHour, DateTimeKind::Utc},
             Case{"2024-03-05T10:20:30-05:30", time + 5 * kHour + 30 * kMinute, DateTimeKind::Utc},
             Case{"2024-03-05T10:20:30+0200", time - 2 * kHour, DateTimeKind::Utc},
             Case{"2024-03-05T10:20:30+02", time - 2 * kHour, DateTimeKind::Utc},
             Case{"2024-03-05T00:00:00+14:00", day - 14 * kHour, DateTimeKind::Utc},
             Case{"2024-02-29T23:59:59.9999999", Ticks(2024, 3, 1) - 1, DateTimeKind::Unspecified},
             Case{"0001-01-01T00:00:00Z", 0, DateTimeKind::Utc},
             Case{"9999-12-31T23:59:59.9999999Z", DateTime::MaxTicks, DateTimeKind::Utc},
         }) {
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
    }
}

TEST(DateTimeIso, RejectsMalformedAndOutOfRange) {
    // Besides broken shapes there are limits: at most seven fraction digits, offsets no further
    // than 14 hours, and no zone on a bare date. Two rows near the end are well formed but leave
    // the calendar once their offset is applied. The last one uses full-width digits, which must
    // not count as digits.
    for (const char* text : {"",
                             "2024",
                             "2024-03",
                             "2024-3-05",
                             "24-03-05",
                             "2024/03/05",
                             "2024-03-5",
                             "2024-02-30",
                             "2023-02-29",
                             "0000-01-01",
                             "2024-13-01",
                             "2024-03-05T",
                             "2024-03-05T10",
                             "2024-03-05T10:2",
                             "2024-03-05T24:00:00",
                             "2024-03-05T10:60",
                             "2024-03-05T10:20:60",
                             "2024-03-05T10:20:30.",
                             "2024-03-05T10:20:30.12345678",
                             "2024-03-05T10:20:30Zx",
                             "2024-03-05T10:20:30+15:00",
                             "2024-03-05T10:20:30+02:60",
                             "2024-03-05T10:20:30+2",
                             "2024-03-05T10:20:30+02:",
                             "2024-03-05T10:20:30 +02:00",
                             " 2024-03-05",
                             "2024-03-05 ",
                             "2024-03-05Z",
                             "2024-03-05x10:20",
                             "0001-01-01T00:00:00+01:00",
                             "9999-12-31T23:59:59-01:00",
                             "２０２４-03-05"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << text;
    }
}

TEST_F(DateTimeClock, IsoTextForEachKindReadsBack) {
    SetNow(engine::kUnixEpochTicks, 2 * kHour);
    // The extra 1234567 ticks fill all seven fraction digits, so a dropped or swapped digit shows.
    const int64_t ticks = Ticks(2024, 3, 5, 10, 20, 30) + 1'234'567;
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToIso8601String(), "2024-03-05T10:20:30.1234567Z");
    EXPECT_EQ(DateTime(ticks).ToIso8601String(), "2024-03-05T10:20:30.1234567");
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Local).ToIso8601String(), "2024-03-05T10:20:30.1234567+02:00");
    EXPECT_EQ(DateTime(1, 1, 1).ToIso8601String(), "0001-01-01T00:00:00.0000000");
    // A negative offset with half an hour checks that the sign is written once and the minutes
    // come out as 30.
    clock->SetLocalOffsetTicks(-(5 * kHour + 30 * kMinute));
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Local).ToIso8601String(), "2024-03-05T10:20:30.1234567-05:30");

    // A local reading comes back as the same instant in UTC.
    const auto back = DateTime::ParseIso8601(DateTime(ticks, DateTimeKind::Local).ToIso8601String());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, DateTime(ticks, DateTimeKind::Local).ToUniversalTime());

    // Local is left out of this loop because it reads back as Utc with shifted ticks, as just
    // shown. The other two kinds must return the same ticks and kind whatever offset the clock
    // has.
    for (int64_t t : {int64_t{0}, int64_t{1}, ticks, DateTime::MaxTicks, DateTime::MaxTicks / 3 + 98'765}) {
        for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Unspecified}) {
            const auto parsed = DateTime::ParseIso8601(DateTime(t, kind).ToIso8601String());
            ASSERT_TRUE(parsed.has_value()) << t;
            EXPECT_EQ(parsed->Ticks(), t);
            EXPECT_EQ(parsed->Kind(), kind);
        }
    }
}

TEST(DateTimeFormat, CustomPatternTokens) {
    const DateTime t(2024, 3, 5, 7, 8, 9, 45);
    // 45 ms are written with leading zeros as 045, since fff stands for thousandths and not for a
    // number of any length.
    EXPECT_EQ(t.Format("yyyy-MM-dd HH:mm:ss.fff"), "2024-03-05 07:08:09.045");
    EXPECT_EQ(t.Format("dd/MM/yyyy"), "05/03/2024");
    // HH is taken as the hour, and the single h after it is no token, so it is copied as text.
    EXPECT_EQ(t.Format("HHh mm"), "07h 08");
    // A lone d and a run of three y are no tokens either, so the whole pattern comes back
    // unchanged.
    EXPECT_EQ(t.Format("Day: d, yyy"), "Day: d, yyy");
    EXPECT_EQ(t.Format(""), "");
    EXPECT_EQ(DateTime(5, 1, 1).Format("yyyy"), "0005");
}

// Pins the clock to 1 June 2024 in UTC, because the century of a two-digit year is chosen from the
// current year.
class DateTimeWeb : public TextClockTest {
  protected:
    void SetUp() override {
        TextClockTest::SetUp();
        SetNow(Ticks(2024, 6, 1), 0);
    }
};

TEST_F(DateTimeWeb, ParsesTheThreeHttpForms) {
    const DateTime expected(1994, 11, 6, 8, 49, 37);
    // One instant in the three HTTP forms, plus a zero-padded day in the last form and surrounding
    // whitespace, which is trimmed. The year 94 becomes 1994 because 2094 would be 70 years ahead
    // of the clock.
    for (const char* text :
         {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
          "Sun Nov 06 08:49:37 1994", "  Sun, 06 Nov 1994 08:49:37 GMT\r\n"}) {
        const auto parsed = DateTime::ParseWebDate(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, expected) << text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc) << text;
    }
    const auto asctime = DateTime::ParseWebDate("Fri Dec 31 23:59:59 9999");
    ASSERT_TRUE(asctime.has_value());
    EXPECT_EQ(*asctime, DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::ParseWebDate("Thu, 29 Feb 2024 00:00:00 GMT"), DateTime(2024, 2, 29));
}

TEST_F(DateTimeWeb, TwoDigitYearsFollowTheClock) {
    // From mid-2024: up to 2074 counts as ahead, later years fall in the century before.
    EXPECT_EQ(DateTime::ParseWebDate("Tuesday, 01-Jan-30 00:00:00 GMT"), DateTime(2030, 1, 1));
    // 2074 is exactly 50 years ahead and still accepted; 2075, tried next, is 51 ahead and becomes
    // 1975. The weekday names have to match the chosen century or parsing fails.
    EXPECT_EQ(DateTime::ParseWebDate("Monday, 31-Dec-74 00:00:00 GMT"), DateTime(2074, 12, 31));
    EXPECT_EQ(DateTime::ParseWebDate("Wednesday, 01-Jan-75 00:00:00 GMT"), DateTime(1975, 1, 1));

    // With the clock in 2090, "94" is 2094, whose 6 November is not a Sunday.
    clock->SetUtcTicks(Ticks(2090, 1, 1));
    EXPECT_FALSE(DateTime::ParseWebDate("Sunday, 06-Nov-94 08:49:37 GMT").has_value());
    const std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
    // Looks up the true weekday of 6 November 2094, with Sunday at index 0 as in DayOfWeek. The
    // same date then parses, which shows that the refusal above was due to the weekday alone.
    const std::string day = names[static_cast<size_t>(DateTime(2094, 11, 6).DayOfWeek())];
    EXPECT_EQ(DateTime::ParseWebDate(day + ", 06-Nov-94 08:49:37 GMT"), DateTime(2094, 11, 6, 8, 49, 37));
}

TEST_F(DateTimeWeb, RejectsBadNamesPartsAndShapes) {
    // Names are case-sensitive and the weekday must agree with the date, so a valid "Mon" on a
    // Sunday is refused. The forms may not be mixed: each has its own separators, year length and
    // day width, and a one-digit day in the last form needs the second space.
    for (const char* text : {
             "",
             "Sun",
             "Sum, 06 Nov 1994 08:49:37 GMT",
             "Mon, 06 Nov 1994 08:49:37 GMT",
             "sun, 06 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nox 1994 08:49:37 GMT",
             "Sun, 06 nov 1994 08:49:37 GMT",
             "Sun, 31 Nov 1994 08:49:37 GMT",
             "Sun, 00 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 24:49:37 GMT",
             "Sun, 06 Nov 1994 08:60:37 GMT",
             "Sun, 06 Nov 1994 08:49:60 GMT",
             "Sun, 06 Nov 1994 08:49:37 UTC",
             "Sun, 06 Nov 1994 08:49:37",
             "Sun, 06 Nov 1994 08:49:37 GMTX",
             "Sun, 6 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 94 08:49:37 GMT",
             "Sun, 06 Nov 0000 08:49:37 GMT",
             "Sun, 06-Nov-1994 08:49:37 GMT",
             "Sun,  06 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 8:49:37 GMT",
             "Sunday, 06 Nov 1994 08:49:37 GMT",
             "Sundae, 06-Nov-94 08:49:37 GMT",
             "Monday, 06-Nov-94 08:49:37 GMT",
             "Sunday, 06-Nov-94 08:49:37",
             "Sunday, 6-Nov-94 08:49:37 GMT",
             "Sun Nov 6 08:49:37 1994",
             "Sun Nov  6 08:49:37 94",
             "Sun Nov  6 08:49:37 1994 GMT",
             "Mon Nov  6 08:49:37 1994",
             "Sun Nov 31 08:49:37 1994",
             "Sun Nov  x 08:49:37 1994",
             "Sun Nov  6 08:49:37 -994",
         }) {
        EXPECT_FALSE(DateTime::ParseWebDate(text).has_value()) << text;
    }
}

TEST_F(DateTimeWeb, WritesImfFixdateThatReadsBack) {
    EXPECT_EQ(DateTime(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc).ToWebDateString(),
              "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(DateTime(1, 1, 1).ToWebDateString(), "Mon, 01 Jan 0001 00:00:00 GMT");
    clock->SetLocalOffsetTicks(3 * kHour);
    // 01:00 on Tuesday at UTC+3 is 22:00 on Monday in GMT, so the weekday and the day of the month
    // both have to come from the converted time.
    EXPECT_EQ(DateTime(2024, 3, 5, 1, 0, 0, DateTimeKind::Local).ToWebDateString(),
              "Mon, 04 Mar 2024 22:00:00 GMT");
    // The step of 1234 days and 4321 seconds varies weekday, month and time of day together,
    // giving nearly three thousand dates across the calendar. The kind is Utc, so the three-hour
    // offset still set on the clock must not matter.
    for (int64_t t = 0; t < DateTime::MaxTicks - 1'000 * kDay; t += 1'234 * kDay + 4'321 * kSecond) {
        const DateTime value(t, DateTimeKind::Utc);
        const auto back = DateTime::ParseWebDate(value.ToWebDateString());
        ASSERT_TRUE(back.has_value()) << value.ToWebDateString();
        // This form has no fraction of a second, so the expected ticks are cut down to the whole
        // second.
        EXPECT_EQ(back->Ticks(), t - t % kSecond);
    }
}
