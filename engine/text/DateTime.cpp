/*
 * Converts tick counts to calendar parts and back, and reads and writes dates as text. Ticks are
 * floor-divided into a day number and a remainder within that day; the day number then goes
 * through CivilFromDays, or comes from DaysFromCivil, with a shift between the year 1 and 1970
 * origins. The calendar constructors and the Add methods throw when a value leaves years 1-9999,
 * the parsers return nullopt, and the zone conversions clamp. The parsers move one Reader from
 * left to right, so the order of their reads is the format. Current time and local offset come
 * from Clock.
 */
#include "engine/text/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Days from 0001-01-01 to 1970-01-01, the origin of the calendar arithmetic below.
constexpr int64_t kDaysTo1970 = 719'162;
constexpr int64_t kUnixEpoch = DateTime::UnixEpoch.Ticks();

// Clock's ticks are wrapped in DateTime without conversion, so both must count from the same
// origin.
static_assert(kUnixEpoch == kUnixEpochTicks, "DateTime and Clock disagree on the Unix epoch");

// The order of these tables matters: an index here is the DayOfWeek value, and an index into
// kMonths is the month minus one. Parsing and writing share them.
constexpr std::array<const char*, 7> kShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> kLongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Built-in division truncates toward zero; this rounds down, so values before an origin fall into
// the preceding day or era. FloorDiv(-1, 400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Proleptic Gregorian day counts relative to 1970-01-01; valid far beyond years 1-9999, so that
// even unchecked ticks give well-defined parts.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March here, which puts the leap day at the very end of a year, where
    // it shifts no month start.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Days since 1 March. (153 * n + 2) / 5, with n counted from March as 0, gives the month
    // starts 0, 31, 61, 92 and so on, so 5 April is 31 + 5 - 1 = 35.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 Gregorian years, and 719468 the days from 0000-03-01 to
    // 1970-01-01, so 1970-01-01 itself gives 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, using the same March-based years; the two must change together.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Removes the leap days gathered so far, so that dividing by 365 gives a year of 0-399. On the
    // last day of an era, 146096 - 100 + 4 - 1 = 145999, which still gives 399; without the last
    // term it would spill over to 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0-9 become March to December, 10 and 11 become January and
    // February, which belong to the next calendar year.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int64_t DayNumber(int64_t ticks) {
    return FloorDiv(ticks, kTicksPerDay);
}
// Tick 0 is day 0, which becomes -719162 relative to 1970 and so 0001-01-01.
Civil CivilOf(int64_t ticks) {
    return CivilFromDays(DayNumber(ticks) - kDaysTo1970);
}
// The remainder takes the sign of the ticks, so a negative one is moved up by a day to agree with
// DayNumber: tick -1 is the last tick of day -1.
int64_t TicksIntoDay(int64_t ticks) {
    const int64_t r = ticks % kTicksPerDay;
    return r < 0 ? r + kTicksPerDay : r;
}

bool LeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month is used as an index, so callers must have it within 1-12 before they get here.
int MonthLength(int64_t year, int month) {
    static constexpr std::array<int, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kLengths[static_cast<size_t>(month - 1)];
}

int64_t DateTicks(int64_t year, int month, int day) {
    return (DaysFromCivil(year, month, day) + kDaysTo1970) * kTicksPerDay;
}

bool ValidDate(int64_t year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= MonthLength(year, month);
}

// The month check must come before the day check, because MonthLength indexes with the month.
// Second 60 is refused, so leap seconds cannot be represented.
int64_t CheckedTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year must be 1-9999");
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month must be 1-12");
    if (day < 1 || day > MonthLength(year, month)) throw std::out_of_range("DateTime: day out of range");
    if (hour < 0 || hour > 23) throw std::out_of_range("DateTime: hour must be 0-23");
    if (minute < 0 || minute > 59) throw std::out_of_range("DateTime: minute must be 0-59");
    if (second < 0 || second > 59) throw std::out_of_range("DateTime: second must be 0-59");
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("DateTime: millisecond must be 0-999");
    return DateTicks(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

int64_t ClampTicks(int64_t base, int64_t delta) {
    int64_t result = 0;
    // The base is a tick count and an overflow goes in the direction of delta, so the sign of
    // delta tells which end of the calendar to return.
    if (__builtin_add_overflow(base, delta, &result)) return delta < 0 ? 0 : DateTime::MaxTicks;
    return result < 0 ? 0 : (result > DateTime::MaxTicks ? DateTime::MaxTicks : result);
}

// The width counts digits only, without the sign: -5 at width 4 gives "-0005". Longer values are
// written in full, not cut.
void AppendPadded(std::string& s, int64_t value, int width) {
    if (value < 0) {
        s.push_back('-');
        value = -value;
    }
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) s.append(static_cast<size_t>(width) - digits.size(), '0');
    s += digits;
}

// A cursor over text being parsed: each read either consumes what it expects or fails.
class Reader {
  public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool AtEnd() const { return i_ == s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    bool Literal(std::string_view text) {
        // A failed read leaves the cursor where it was, which lets callers try another alternative
        // at the same place.
        if (s_.substr(i_, text.size()) != text) return false;
        i_ += text.size();
        return true;
    }
    bool Char(char c) {
        // Peek gives '\0' at the end of the text, so AtEnd is needed to tell that from a real NUL
        // character.
        if (Peek() != c || AtEnd()) return false;
        ++i_;
        return true;
    }
    // Exactly `count` digits.
    bool Number(int count, int& out) {
        // The cursor never passes the end, so this unsigned difference cannot wrap.
        if (s_.size() - i_ < static_cast<size_t>(count)) return false;
        int v = 0;
        for (int k = 0; k < count; ++k) {
            const char c = s_[i_ + static_cast<size_t>(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        // The cursor and the output change only after all digits have been accepted.
        i_ += static_cast<size_t>(count);
        out = v;
        return true;
    }
    // One of `names`; returns its index or -1.
    template <size_t N>
    int Name(const std::array<const char*, N>& names) {
        // The first match wins, which is unambiguous because no name in a table is the beginning
        // of another in the same table.
        for (size_t k = 0; k < N; ++k) {
            if (Literal(names[k])) return static_cast<int>(k);
        }
        return -1;
    }
    size_t Position() const { return i_; }

  private:
    std::string_view s_;
    size_t i_ = 0;
};

// Needs two digits for each part and checks the ranges last, so a caller that gets true may pass
// the values to CheckedTicks without it throwing.
bool ReadClock(Reader& r, int& hour, int& minute, int& second) {
    return r.Number(2, hour) && r.Char(':') && r.Number(2, minute) && r.Char(':') && r.Number(2, second) &&
           hour <= 23 && minute <= 59 && second <= 59;
}

std::string_view TrimAscii(std::string_view s) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Shared last step of the three web formats. ValidDate runs first because CheckedTicks would throw
// on a bad date, where parsing has to return nullopt. The weekday then has to agree: 6 November
// 1994 was a Sunday, so the same date with "Mon" is refused.
std::optional<DateTime> MakeWebDate(int weekday, int year, int month, int day, int hour, int minute,
                                    int second) {
    if (!ValidDate(year, month, day)) return std::nullopt;
    const DateTime value(CheckedTicks(year, month, day, hour, minute, second, 0), DateTimeKind::Utc);
    if (static_cast<int>(value.DayOfWeek()) != weekday) return std::nullopt;
    return value;
}

std::optional<DateTime> ParseImfFixdate(Reader& r) {
    int wd = r.Name(kShortDays), day = 0, month = 0, year = 0, h = 0, m = 0, s = 0;
    if (wd < 0 || !r.Literal(", ") || !r.Number(2, day) || !r.Char(' ')) return std::nullopt;
    // Name returns -1 for an unknown month, so adding one gives 1-12 for a month and 0 for
    // failure.
    month = r.Name(kMonths) + 1;
    if (month == 0 || !r.Char(' ') || !r.Number(4, year) || !r.Char(' ') || !ReadClock(r, h, m, s)) {
        return std::nullopt;
    }
    if (!r.Literal(" GMT") || !r.AtEnd()) return std::nullopt;
    return MakeWebDate(wd, year, month, day, h, m, s);
}

std::optional<DateTime> ParseRfc850(Reader& r) {
    int wd = r.Name(kLongDays), day = 0, month = 0, yy = 0, h = 0, m = 0, s = 0;
    if (wd < 0 || !r.Literal(", ") || !r.Number(2, day) || !r.Char('-')) return std::nullopt;
    month = r.Name(kMonths) + 1;
    if (month == 0 || !r.Char('-') || !r.Number(2, yy) || !r.Char(' ') || !ReadClock(r, h, m, s)) {
        return std::nullopt;
    }
    if (!r.Literal(" GMT") || !r.AtEnd()) return std::nullopt;
    // Two-digit years: the most recent past year with those digits once it would be over 50 years ahead.
    const int64_t nowYear = CivilOf(Clock::UtcNowTicks()).year;
    // The digits are first placed in the clock's century. With a clock in 2024, 74 stays 2074,
    // which is exactly 50 years ahead, while 75 becomes 1975.
    int64_t year = FloorDiv(nowYear, 100) * 100 + yy;
    if (year > nowYear + 50) year -= 100;
    if (year < 1 || year > 9999) return std::nullopt;
    return MakeWebDate(wd, static_cast<int>(year), month, day, h, m, s);
}

// Unlike the other two formats, the year comes after the clock time and no zone is written; the
// result is still marked UTC.
std::optional<DateTime> ParseAsctime(Reader& r) {
    int wd = r.Name(kShortDays), day = 0, month = 0, year = 0, h = 0, m = 0, s = 0;
    if (wd < 0 || !r.Char(' ')) return std::nullopt;
    month = r.Name(kMonths) + 1;
    if (month == 0 || !r.Char(' ')) return std::nullopt;
    // The day is two characters: a space-padded single digit or two digits.
    if (r.Char(' ')) {
        if (!r.Number(1, day)) return std::nullopt;
    } else if (!r.Number(2, day)) {
        return std::nullopt;
    }
    if (!r.Char(' ') || !ReadClock(r, h, m, s) || !r.Char(' ') || !r.Number(4, year) || !r.AtEnd()) {
        return std::nullopt;
    }
    return MakeWebDate(wd, year, month, day, h, m, s);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(CheckedTicks(year, month, day, 0, 0, 0, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(CheckedTicks(year, month, day, hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(CheckedTicks(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year must be 1-9999");
    return LeapYear(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year must be 1-9999");
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month must be 1-12");
    return MonthLength(year, month);
}

DateTime DateTime::UtcNow() {
    return DateTime(Clock::UtcNowTicks(), DateTimeKind::Utc);
}
DateTime DateTime::Now() {
    return DateTime(Clock::LocalNowTicks(), DateTimeKind::Local);
}
DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).year);
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}
int DateTime::Hour() const {
    return static_cast<int>(TicksIntoDay(ticks_) / TimeSpan::TicksPerHour);
}
// The modulo drops the whole hours: 10:20 is minute 620 of the day, which gives 20. Second and
// Millisecond work the same way.
int DateTime::Minute() const {
    return static_cast<int>(TicksIntoDay(ticks_) / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksIntoDay(ticks_) / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TicksIntoDay(ticks_) / TimeSpan::TicksPerMillisecond % 1000);
}

// The 8 is a shift of one, since day 0 is a Monday with value 1, plus a full week that keeps the
// sum positive for negative days. Day 0 gives 8 % 7 = 1, day -1 gives 7 % 7 = 0, a Sunday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((DayNumber(ticks_) % 7 + 8) % 7);
}

int DateTime::DayOfYear() const {
    const Civil c = CivilOf(ticks_);
    // DaysFromCivil counts from 1970, so 1 January is moved to the year 1 origin before
    // subtracting; the final 1 makes 1 January day 1.
    return static_cast<int>(DayNumber(ticks_) - (DaysFromCivil(c.year, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::Date() const {
    const int64_t into = TicksIntoDay(ticks_);
    // Only unchecked ticks near INT64_MIN could wrap here; they keep their value.
    return DateTime(ticks_ >= INT64_MIN + into ? ticks_ - into : ticks_, kind_);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(TicksIntoDay(ticks_));
}

// Add and the day-to-millisecond methods all end here, so this is their single range check. The
// kind is carried over.
DateTime DateTime::AddTicks(int64_t value) const {
    int64_t result = 0;
    if (__builtin_add_overflow(ticks_, value, &result) || !IsValidTicks(result)) {
        throw std::out_of_range("DateTime: result outside 0001-01-01 .. 9999-12-31");
    }
    return DateTime(result, kind_);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

namespace {
int64_t ScaledTicks(double value, int64_t scale) {
    // Rounds to whole ticks, so AddDays(1.5) adds exactly 36 hours. The range test below has to
    // precede the cast, since converting a double that does not fit int64_t is undefined.
    const double ticks = std::round(value * static_cast<double>(scale));
    // Anything this large leaves the calendar anyway; NaN fails the test too.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks))) {
        throw std::out_of_range("DateTime: added value out of range");
    }
    return static_cast<int64_t>(ticks);
}
}  // namespace

DateTime DateTime::AddDays(double value) const {
    return AddTicks(ScaledTicks(value, kTicksPerDay));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond));
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilOf(ticks_);
    // Months are counted from year 0 in 64 bits, so a large argument cannot overflow. 31 January
    // 2024 plus one month is 24289, giving year 2024, month 2 and day min(31, 29) = 29. Minus one
    // month is 24287, and the floor division gives December 2023.
    const int64_t total = c.year * 12 + (c.month - 1) + static_cast<int64_t>(months);
    const int64_t year = FloorDiv(total, 12);
    const int month = static_cast<int>(total - year * 12) + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: result outside years 1-9999");
    const int day = std::min(c.day, MonthLength(year, month));
    // The time of day is added back unchanged; only the date part is rebuilt.
    return DateTime(DateTicks(year, month, day) + TicksIntoDay(ticks_), kind_);
}

DateTime DateTime::AddYears(int years) const {
    // A step of more than 10000 years leaves the calendar from any valid date, and the limit keeps
    // years * 12 within int.
    if (years < -10000 || years > 10000) throw std::out_of_range("DateTime: result outside years 1-9999");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset is local minus UTC, hence the negation. With an offset of two hours, 00:30 on
    // 0001-01-01 would fall before tick 0 and is clamped to it.
    return DateTime(ClampTicks(ticks_, -Clock::LocalOffsetTicks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks_, Clock::LocalOffsetTicks()), DateTimeKind::Local);
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    // Rounding down matters before 1970: one tick before the epoch gives -1, not 0. The epoch is a
    // whole number of seconds, so dividing it separately loses nothing.
    return FloorDiv(utc, TimeSpan::TicksPerSecond) - kUnixEpoch / TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t kMin = -kUnixEpoch / TimeSpan::TicksPerSecond;
    constexpr int64_t kMax = (MaxTicks - kUnixEpoch) / TimeSpan::TicksPerSecond;
    // Checked before the multiplication, which therefore cannot overflow. The limits are the first
    // and last whole seconds of the calendar.
    if (seconds < kMin || seconds > kMax) throw std::out_of_range("DateTime: Unix time out of range");
    return DateTime(kUnixEpoch + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Reader r(text);
    int year = 0, month = 0, day = 0;
    if (!r.Number(4, year) || !r.Char('-') || !r.Number(2, month) || !r.Char('-') || !r.Number(2, day)) {
        return std::nullopt;
    }
    if (!ValidDate(year, month, day)) return std::nullopt;
    int64_t ticks = DateTicks(year, month, day);
    // A date alone is midnight with no zone.
    if (r.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified);

    if (!r.Char('T') && !r.Char(' ')) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!r.Number(2, hour) || !r.Char(':') || !r.Number(2, minute)) return std::nullopt;
    if (r.Char(':')) {
        if (!r.Number(2, second)) return std::nullopt;
        if (r.Char('.')) {
            int64_t fraction = 0;
            int digits = 0, digit = 0;
            while (r.Number(1, digit)) {
                // A tick is the seventh decimal of a second, so an eighth digit could not be kept
                // and the text is refused rather than rounded.
                if (++digits > 7) return std::nullopt;
                fraction = fraction * 10 + digit;
            }
            if (digits == 0) return std::nullopt;
            // Scales the fraction to ticks: ".5" reads as 5 and six more zeros make it 5000000,
            // half a second.
            for (int k = digits; k < 7; ++k)
                fraction *= 10;
            ticks += fraction;
        }
    }
    // The time is checked only now, once the optional seconds are known; 24:00 is refused.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    ticks +=
        hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    if (r.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified);

    if (r.Char('Z') || r.Char('z')) {
        if (!r.AtEnd()) return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc);
    }
    // The sign must be taken before Char moves past it.
    const char sign = r.Peek();
    if (!r.Char('+') && !r.Char('-')) return std::nullopt;
    int offsetHours = 0, offsetMinutes = 0;
    if (!r.Number(2, offsetHours)) return std::nullopt;
    if (!r.AtEnd()) {
        // The result is ignored on purpose: the colon is optional, so "+02:30" and "+0230" read
        // alike. A colon with nothing after it still fails at the digits.
        r.Char(':');
        if (!r.Number(2, offsetMinutes) || !r.AtEnd()) return std::nullopt;
    }
    if (offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > 14 * 60) return std::nullopt;
    int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    if (sign == '-') offset = -offset;
    // The offset is how far the written time is ahead of UTC, so 10:20+02:00 becomes 08:20 UTC.
    // Near the ends this can leave the calendar: 0001-01-01T00:00+01:00 gives nullopt.
    const int64_t utc = ticks - offset;
    if (!IsValidTicks(utc)) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::ParseWebDate(std::string_view text) {
    text = TrimAscii(text);
    if (text.size() < 4) return std::nullopt;
    Reader r(text);
    // The fourth character tells the formats apart: "Sun," and "Sun " are short day names, while
    // in "Sunday," it is still a letter. The size check above makes this index valid.
    if (text[3] == ',') return ParseImfFixdate(r);
    if (text[3] == ' ') return ParseAsctime(r);
    return ParseRfc850(r);
}

std::string DateTime::ToIso8601String() const {
    std::string s = Format("yyyy-MM-ddTHH:mm:ss");
    s.push_back('.');
    // Ticks within the second, padded to seven digits so that no precision is lost.
    AppendPadded(s, TicksIntoDay(ticks_) % TimeSpan::TicksPerSecond, 7);
    switch (kind_) {
        case DateTimeKind::Utc:
            s.push_back('Z');
            break;
        case DateTimeKind::Local: {
            const int64_t offset = Clock::LocalOffsetTicks();
            // Works on the magnitude, since AppendPadded would write a sign of its own. An offset
            // of -330 minutes gives "-", "05", ":" and "30".
            const int64_t minutes =
                (offset < 0 ? -(offset / TimeSpan::TicksPerMinute) : offset / TimeSpan::TicksPerMinute);
            s.push_back(offset < 0 ? '-' : '+');
            AppendPadded(s, minutes / 60, 2);
            s.push_back(':');
            AppendPadded(s, minutes % 60, 2);
            break;
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return s;
}

std::string DateTime::ToWebDateString() const {
    // Convert first: the weekday and the date must both come from the UTC reading, which can fall
    // on another day than the local one.
    const DateTime utc = kind_ == DateTimeKind::Local ? ToUniversalTime() : *this;
    const Civil c = CivilOf(utc.ticks_);
    std::string s = kShortDays[static_cast<size_t>(utc.DayOfWeek())];
    s += ", ";
    AppendPadded(s, c.day, 2);
    s.push_back(' ');
    s += kMonths[static_cast<size_t>(c.month - 1)];
    s.push_back(' ');
    s += utc.Format("yyyy HH:mm:ss");
    s += " GMT";
    return s;
}

std::string DateTime::Format(std::string_view pattern) const {
    const Civil c = CivilOf(ticks_);
    const int64_t inDay = TicksIntoDay(ticks_);
    std::string s;
    s.reserve(pattern.size() + 8);
    // Scans from left to right and takes a whole token or copies one character, so a lone "y" or
    // "M" is copied as it is, and "yyyyy" gives the year followed by "y". Case matters: "MM" is
    // the month, "mm" the minute.
    for (size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("yyyy")) {
            AppendPadded(s, c.year, 4);
            i += 4;
        } else if (rest.starts_with("fff")) {
            AppendPadded(s, inDay / TimeSpan::TicksPerMillisecond % 1000, 3);
            i += 3;
        } else if (rest.starts_with("MM")) {
            AppendPadded(s, c.month, 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            AppendPadded(s, c.day, 2);
            i += 2;
        } else if (rest.starts_with("HH")) {
            AppendPadded(s, inDay / TimeSpan::TicksPerHour, 2);
            i += 2;
        } else if (rest.starts_with("mm")) {
            AppendPadded(s, inDay / TimeSpan::TicksPerMinute % 60, 2);
            i += 2;
        } else if (rest.starts_with("ss")) {
            AppendPadded(s, inDay / TimeSpan::TicksPerSecond % 60, 2);
            i += 2;
        } else {
            s.push_back(pattern[i]);
            ++i;
        }
    }
    return s;
}

}  // namespace engine
