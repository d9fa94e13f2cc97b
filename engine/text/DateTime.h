#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A clock reading in 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian), with what clock it was read
// from. Valid ticks are [0, MaxTicks]; the ticks constructor does not check them (readers of outside data
// check with IsValidTicks), every other way of making a DateTime throws std::out_of_range past that range.
// Comparison looks at the ticks only, never at the kind.
class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;  // 1970-01-01 00:00 UTC

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }
    static bool IsLeapYear(int year);
    // Throws std::out_of_range for a year outside 1-9999 or a month outside 1-12.
    static int DaysInMonth(int year, int month);

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan span) const;
    // Fractions are kept to the nearest tick.
    DateTime AddDays(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddTicks(int64_t value) const;
    // The day is clamped to the length of the target month: Jan 31 + 1 month is Feb 28 or 29.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Unspecified is taken as local time here; past the ends the result is clamped to Min/MaxValue.
    DateTime ToUniversalTime() const;
    // Unspecified is taken as UTC here; clamped like ToUniversalTime.
    DateTime ToLocalTime() const;

    // Seconds since 1970-01-01 UTC, rounded down. A local reading is converted to UTC first; an unspecified
    // one is taken as UTC.
    int64_t ToUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds);

    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_) - TimeSpan(b.ticks_); }
    DateTime& operator+=(TimeSpan b) { return *this = Add(b); }
    DateTime& operator-=(TimeSpan b) { return *this = Add(-b); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }

    // ISO 8601: "2024-03-05", "2024-03-05T10:20[:30[.fffffff]]" ('T' or one space), then optionally "Z" or an
    // offset "+hh:mm", "+hhmm", "+hh" (up to 14:00). A zone gives a UTC reading; none gives Unspecified.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    // HTTP dates, as UTC: IMF-fixdate "Sun, 06 Nov 1994 08:49:37 GMT" and the obsolete RFC 850
    // "Sunday, 06-Nov-94 08:49:37 GMT" and asctime "Sun Nov  6 08:49:37 1994". Names are case-sensitive and
    // the day name must match the date. A two-digit year more than 50 years ahead of the clock's year is
    // taken in the century before.
    static std::optional<DateTime> ParseWebDate(std::string_view text);

    // "2024-03-05T10:20:30.0000000" followed by "Z" (UTC), the clock's current offset "+02:00" (local) or
    // nothing (unspecified). ParseIso8601 reads it back to the same instant.
    std::string ToIso8601String() const;
    // IMF-fixdate. A local reading is converted to UTC; an unspecified one is taken as UTC.
    std::string ToWebDateString() const;
    // Invariant pattern: yyyy MM dd HH mm ss fff are replaced, every other character is copied.
    std::string Format(std::string_view pattern) const;

  private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{621'355'968'000'000'000, DateTimeKind::Utc};

}  // namespace engine
