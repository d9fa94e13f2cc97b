/*
 * Keeps a time span as one signed 64-bit tick count, builds it from parts, doubles or text, and
 * prints it back. Anything that could leave the 64-bit range is checked before it is stored: sums
 * of parts in 128 bits, doubles against 2^63, and additions with overflow builtins. ParseSpan does
 * the reading for both TryParse and Parse and reports malformed text separately from values out of
 * range, so that Parse can choose the exception.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include "engine/text/TextErrors.h"

namespace engine {
namespace {

// Wide enough for any sum of int parts times their tick scale.
__extension__ using Int128 = __int128;

// 2^63 as a double: the first value past the int64 range.
constexpr double kTwoPow63 = 9223372036854775808.0;

// Rounds to the nearest tick, halves away from zero. NaN is refused with its own exception;
// infinities fail the range test.
int64_t TicksFromDouble(double value, int64_t scale) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: value is NaN");
    const double ticks = std::round(value * static_cast<double>(scale));
    // The upper test is strict because INT64_MAX has no exact double and would round up to 2^63,
    // while -2^63 is exact and fits.
    if (!(ticks >= -kTwoPow63 && ticks < kTwoPow63)) throw OverflowError("TimeSpan: value too large");
    return static_cast<int64_t>(ticks);
}

int64_t CheckedTicks(Int128 total) {
    if (total > INT64_MAX || total < INT64_MIN) throw OverflowError("TimeSpan: value too large");
    return static_cast<int64_t>(total);
}

// Format means the text has the wrong shape; Overflow means the shape is right but a part or the
// total is out of range.
enum class ParseResult { Ok, Format, Overflow };

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of decimal digits; values past `limit` only mark overflow so that long runs stay safe.
struct Digits {
    uint64_t value = 0;
    int count = 0;
    bool over = false;
};

// Advances i past the run and leaves it on the first non-digit. A count of 0 means no digit was
// there.
Digits ReadDigits(std::string_view s, size_t& i, uint64_t limit) {
    Digits d;
    while (i < s.size() && IsDigit(s[i])) {
        // After overflow the digits are still counted and skipped, so the rest of the text is
        // checked for shape and a malformed one is reported as such.
        if (!d.over) {
            d.value = d.value * 10 + static_cast<uint64_t>(s[i] - '0');
            if (d.value > limit) d.over = true;
        }
        ++d.count;
        ++i;
    }
    return d;
}

ParseResult ParseSpan(std::string_view s, int64_t& out) {
    size_t begin = 0, end = s.size();
    while (begin < end && IsSpace(s[begin]))
        ++begin;
    while (end > begin && IsSpace(s[end - 1]))
        --end;
    s = s.substr(begin, end - begin);

    size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;

    // Days are capped well below the point where days * TicksPerDay could wrap a uint64.
    constexpr uint64_t kMaxDays = static_cast<uint64_t>(INT64_MAX / TimeSpan::TicksPerDay) + 1;
    // Whether this number is days or hours is not known until the character after it is seen, so
    // it is read with the larger limit.
    Digits first = ReadDigits(s, i, kMaxDays);
    if (first.count == 0) return ParseResult::Format;

    uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    bool dayOverflow = false;
    // A number alone is days: "7" is seven days.
    if (i == s.size()) {
        days = first.value;
        dayOverflow = first.over;
    } else {
        // Without a '.', the first number is the hours, as in "12:30". With one it is the days,
        // and the hours follow, as in "7.12:30". The text "1.5" is refused, since hours need
        // minutes after them.
        Digits h = first;
        if (s[i] == '.') {
            days = first.value;
            dayOverflow = first.over;
            ++i;
            h = ReadDigits(s, i, 99);
        }
        // The digit count also rejects three-digit hours, so "100:00" is malformed rather than out
        // of range.
        if (h.count < 1 || h.count > 2 || i == s.size() || s[i] != ':') return ParseResult::Format;
        ++i;
        Digits m = ReadDigits(s, i, 99);
        if (m.count < 1 || m.count > 2) return ParseResult::Format;
        hours = h.value;
        minutes = m.value;
        bool longFraction = false;
        if (i < s.size()) {
            if (s[i] != ':') return ParseResult::Format;
            ++i;
            Digits sec = ReadDigits(s, i, 99);
            if (sec.count < 1 || sec.count > 2) return ParseResult::Format;
            seconds = sec.value;
            if (i < s.size()) {
                if (s[i] != '.') return ParseResult::Format;
                ++i;
                const size_t start = i;
                while (i < s.size() && IsDigit(s[i]))
                    ++i;
                const size_t count = i - start;
                if (count == 0 || i != s.size()) return ParseResult::Format;
                longFraction = count > 7;
                for (size_t k = 0; k < 7; ++k) {
                    // Reads exactly seven places, filling missing ones with zeros, because the
                    // fraction is added straight to the ticks: ".5" becomes 5000000.
                    fraction = fraction * 10 + (k < count ? static_cast<uint64_t>(s[start + k] - '0') : 0);
                }
            }
        }
        // Ranges are checked only once the whole shape has been accepted, so "24:00" is an
        // overflow but "24:0x" is a format error. More than seven fraction digits also count as
        // overflow.
        if (hours > 23 || minutes > 59 || seconds > 59 || longFraction) return ParseResult::Overflow;
    }
    // Must come before the multiplication, which relies on days being within kMaxDays.
    if (dayOverflow) return ParseResult::Overflow;

    const uint64_t magnitude = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                               minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond +
                               fraction;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
    // The negative side reaches one tick further, so the text of the smallest value can be read
    // back.
    if (magnitude > kMaxPositive + (negative ? 1 : 0)) return ParseResult::Overflow;
    // Negating while unsigned handles a magnitude of 2^63, which has no positive int64_t.
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return ParseResult::Ok;
}

// v must be below 100, or the first character is not a digit.
void AppendTwoDigits(std::string& s, uint64_t v) {
    s.push_back(static_cast<char>('0' + v / 10));
    s.push_back(static_cast<char>('0' + v % 10));
}

}  // namespace

// Parts need not be in their usual ranges and may be negative: 1 hour and -30 minutes make half an
// hour. Only the total has to fit.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTicks(static_cast<Int128>(hours) * TicksPerHour +
                          static_cast<Int128>(minutes) * TicksPerMinute +
                          static_cast<Int128>(seconds) * TicksPerSecond)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(
          static_cast<Int128>(days) * TicksPerDay + static_cast<Int128>(hours) * TicksPerHour +
          static_cast<Int128>(minutes) * TicksPerMinute + static_cast<Int128>(seconds) * TicksPerSecond +
          static_cast<Int128>(milliseconds) * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) {
    return TimeSpan(TicksFromDouble(value, TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double value) {
    return TimeSpan(TicksFromDouble(value, TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return TimeSpan(TicksFromDouble(value, TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return TimeSpan(TicksFromDouble(value, TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(TicksFromDouble(value, TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const {
    // The smallest value has no positive counterpart in 64 bits, and negating it would be
    // undefined.
    if (ticks_ == INT64_MIN) throw OverflowError("TimeSpan: the duration of MinValue does not fit");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == INT64_MIN) throw OverflowError("TimeSpan: negating MinValue does not fit");
    return TimeSpan(-ticks_);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
    int64_t result = 0;
    // The sum goes to a local first, so ticks_ is unchanged when this throws.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowError("TimeSpan: sum too large");
    ticks_ = result;
    return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
    int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) {
        throw OverflowError("TimeSpan: difference too large");
    }
    ticks_ = result;
    return *this;
}

TimeSpan operator*(TimeSpan a, double factor) {
    // The ticks are already scaled, hence a scale of 1. The product is computed in double, so very
    // large spans carry only about 16 significant digits.
    return TimeSpan(TicksFromDouble(static_cast<double>(a.ticks_) * factor, 1));
}

TimeSpan operator/(TimeSpan a, double divisor) {
    // Dividing a nonzero span by zero gives infinity and so OverflowError; zero by zero gives NaN
    // and so std::invalid_argument.
    return TimeSpan(TicksFromDouble(static_cast<double>(a.ticks_) / divisor, 1));
}

std::string TimeSpan::ToString() const {
    // Unsigned, so the smallest value prints as well; the sign is written separately.
    const uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    constexpr auto kDay = static_cast<uint64_t>(TicksPerDay);
    std::string s;
    if (ticks_ < 0) s.push_back('-');
    const uint64_t days = magnitude / kDay;
    uint64_t rest = magnitude % kDay;
    // The day part appears only when it is nonzero, while hours, minutes and seconds are always
    // printed, so zero is "00:00:00".
    if (days != 0) {
        s += std::to_string(days);
        s.push_back('.');
    }
    AppendTwoDigits(s, rest / TicksPerHour);
    rest %= TicksPerHour;
    s.push_back(':');
    AppendTwoDigits(s, rest / TicksPerMinute);
    rest %= TicksPerMinute;
    s.push_back(':');
    AppendTwoDigits(s, rest / TicksPerSecond);
    rest %= TicksPerSecond;
    if (rest != 0) {
        s.push_back('.');
        std::string fraction = std::to_string(rest);
        // Leading zeros restore the place value: a rest of 500000 has six digits and prints as
        // "0500000", which is 0.05 seconds. Trailing zeros are kept.
        s.append(7 - fraction.size(), '0');
        s += fraction;
    }
    return s;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    int64_t ticks = 0;
    // Both kinds of failure become nullopt here; Parse tells them apart.
    if (ParseSpan(text, ticks) != ParseResult::Ok) return std::nullopt;
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    int64_t ticks = 0;
    switch (ParseSpan(text, ticks)) {
        case ParseResult::Ok:
            return TimeSpan(ticks);
        case ParseResult::Overflow:
            // Only the first 64 bytes are quoted, which bounds the message for long input.
            throw OverflowError("TimeSpan: part out of range in \"" + std::string(text.substr(0, 64)) + "\"");
        case ParseResult::Format:
            break;
    }
    throw FormatError("TimeSpan: not a time span: \"" + std::string(text.substr(0, 64)) + "\"");
}

}  // namespace engine
