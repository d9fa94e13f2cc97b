/*
 * Turns numbers into text and back with std::to_chars and std::from_chars, adding its own layout,
 * rounding and syntax checks around them. RoundTrip takes the shortest digits and places the point
 * itself; ToFixed takes the exact decimal expansion and rounds the digit string. The grouped forms
 * insert commas into text that is already finished. The parsers check the form before or after the
 * conversion and give nullopt for text they refuse.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimAscii(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// lowerB must already be lower case, since only a is folded.
bool EqualsIgnoreCase(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerB[i]) return false;
    }
    return true;
}

// precision is the smallest decimal exponent at which scientific form may start; it does not limit
// the number of digits.
template <typename T>
std::string RoundTrip(T value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Zero is handled here because its sign would otherwise need a case of its own in the layout
    // below.
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    // Shortest digits in scientific form, e.g. "-1.2345e+20", then laid out our way.
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    const std::string_view text(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
    const size_t e = text.find('e');
    std::string digits;
    bool negative = false;
    // Keeps only the digits, dropping sign and point: "-1.2345e+20" gives "12345" and negative.
    // The value is then digits[0] . rest, times ten to the exponent.
    for (char c : text.substr(0, e)) {
        if (c == '-') negative = true;
        if (IsDigit(c)) digits.push_back(c);
    }
    int exponent = 0;
    // from_chars refuses a leading '+', so it is skipped; a '-' is left for it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

    const int count = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    // Taking the larger of count and precision keeps a long integer plain while all its digits are
    // significant: 1234567890123456 has 16 digits and exponent 15, so it stays plain, whereas 1e15
    // has one digit and becomes "1E+15".
    if (exponent >= std::max(count, precision) || exponent < -4) {
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits: "1E-05", but "1E+100".
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        // 0.00015 has digits "15" and exponent -4, so three zeros go between the point and the
        // digits.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else if (count <= exponent + 1) {
        out += digits;
        // A whole number whose trailing zeros were not among the digits: 1500 has digits "15" and
        // exponent 3, so two zeros are added.
        out.append(static_cast<size_t>(exponent + 1 - count), '0');
    } else {
        // The point falls inside the digits: 12.5 has digits "125" and exponent 1, so two of them
        // precede it.
        out.append(digits, 0, static_cast<size_t>(exponent + 1));
        out.push_back('.');
        out.append(digits, static_cast<size_t>(exponent + 1));
    }
    return out;
}

// Digits after the point that the exact decimal expansion of a finite double needs.
int ExactFractionDigits(double value) {
    // Zero must leave here: with no bit set, the shifting loop below would never end.
    if (value == 0) return 0;
    int exp = 0;
    const double mantissa = std::frexp(value, &exp);
    // Scaling the mantissa by 2^53 makes it a whole number without losing a bit, as a double holds
    // at most 53.
    auto bits = static_cast<uint64_t>(std::ldexp(std::fabs(mantissa), 53));
    int lowest = exp - 53;  // value = bits * 2^lowest
    while ((bits & 1) == 0) {
        bits >>= 1;
        ++lowest;
    }
    // An odd integer times 2^-k needs exactly k decimals. For 0.375 the bits reduce to 3 with
    // lowest at -3, so the answer is 3.
    return lowest >= 0 ? 0 : -lowest;
}

void InsertGroups(std::string& s, size_t begin, size_t end) {
    // Commas every three digits of s[begin, end), counted from the right.
    for (size_t i = end; i > begin + 3;) {
        // Working from the right keeps the positions still to come valid after each insertion.
        // "1234567" gets commas at 4 and then 1; the strict test against begin + 3 prevents a
        // comma before the first digit or right after a sign.
        i -= 3;
        s.insert(i, 1, ',');
    }
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = TrimAscii(text);
    // from_chars takes a '-' but no '+'; either sign must be followed by a digit.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // A '-' counts as a sign only when no '+' was removed, so "+-5" is refused.
    const size_t firstDigit = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= firstDigit || !IsDigit(text[firstDigit])) return std::nullopt;
    T value{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow shows in ec; leftover characters, as in "12a", show in ptr.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    text = TrimAscii(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is applied by multiplication at the end, so "-0" yields negative zero.
    const T sign = negative ? T(-1) : T(1);
    if (EqualsIgnoreCase(text, "infinity")) return sign * std::numeric_limits<T>::infinity();
    if (EqualsIgnoreCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();

    // Our own check of the form first: from_chars alone would also take "inf", "nan(...)" and the like.
    size_t i = 0;
    int integerDigits = 0, fractionDigits = 0;
    int leadingZeros = 0;  // zeros before the first significant digit, across the point
    bool seenSignificant = false;
    auto digit = [&](char c) {
        if (c != '0') seenSignificant = true;
        if (!seenSignificant) ++leadingZeros;
    };
    while (i < text.size() && IsDigit(text[i])) {
        digit(text[i++]);
        ++integerDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            digit(text[i++]);
            ++fractionDigits;
        }
    }
    // Accepts "5." and ".5" but not a lone "." or an empty text.
    if (integerDigits + fractionDigits == 0) return std::nullopt;
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size() || !IsDigit(text[i])) return std::nullopt;
        while (i < text.size() && IsDigit(text[i])) {
            // Capped so that a long run of exponent digits cannot wrap. Only the overflow test
            // below uses this number; from_chars reads the exponent from the text again.
            exponent = std::min<int64_t>(exponent * 10 + (text[i++] - '0'), 1'000'000'000);
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    T value{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range && seenSignificant) {
        // Decimal exponent of the first significant digit tells overflow from underflow.
        const int64_t magnitude = integerDigits - leadingZeros - 1 + exponent;
        if (magnitude < 0) return sign * T(0);
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return sign * value;
}

}  // namespace

std::string NumberFormat::ToRoundTrip(double value) {
    return RoundTrip(value, 15);
}
std::string NumberFormat::ToRoundTrip(float value) {
    return RoundTrip(value, 7);
}

std::string NumberFormat::ToFixed(double value, int decimals) {
    if (decimals < 0 || decimals > 99)
        throw std::out_of_range("NumberFormat::ToFixed: decimals must be 0-99");
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // The exact expansion (at most 309 + 1 + 1074 characters), then rounding of our own so ties go to even.
    const double magnitude = std::fabs(value);
    // Asking for at least every exact digit means to_chars never rounds, so the tie test below
    // sees the true value.
    const int exactDigits = std::max(ExactFractionDigits(magnitude), decimals);
    std::string buf(310 + 1 + static_cast<size_t>(exactDigits) + 8, '\0');
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, exactDigits);
    buf.resize(static_cast<size_t>(r.ptr - buf.data()));

    const size_t point = buf.find('.');
    std::string digits = point == std::string::npos ? buf : buf.substr(0, point) + buf.substr(point + 1);
    const size_t integerLength = point == std::string::npos ? buf.size() : point;
    // digits holds the number without its point, and keep is how many of them survive rounding. It
    // has at least keep digits because exactDigits is no smaller than decimals.
    const size_t keep = integerLength + static_cast<size_t>(decimals);
    if (digits.size() > keep) {
        const char next = digits[keep];
        const bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool lastOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
        // A tie is a 5 followed by nothing but zeros. 0.125 to two places keeps "012" with an even
        // 2 and goes down; 0.375 keeps "037" with an odd 7 and goes up to "038".
        const bool up = next > '5' || (next == '5' && (restNonZero || lastOdd));
        digits.resize(keep);
        if (up) {
            size_t k = keep;
            while (k > 0 && digits[k - 1] == '9')
                digits[--k] = '0';
            if (k == 0) {
                // The carry ran through every digit, so the number grows by one: 9.5 to no places
                // turns "9" into "0" and then "10". intPart is therefore taken from the new length
                // below.
                digits.insert(digits.begin(), '1');
            } else {
                ++digits[k - 1];
            }
        }
    }
    const size_t intPart = digits.size() - static_cast<size_t>(decimals);
    std::string out;
    // Tested after rounding, so -0.004 to two places prints "0.00".
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos) out.push_back('-');
    out.append(digits, 0, intPart);
    if (decimals > 0) {
        out.push_back('.');
        out.append(digits, intPart);
    }
    return out;
}

std::string NumberFormat::WithGrouping(int64_t value) {
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude does not fit an
    // int64_t.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string out = value < 0 ? "-" : "";
    out += std::to_string(magnitude);
    InsertGroups(out, value < 0 ? 1 : 0, out.size());
    return out;
}

std::string NumberFormat::ToFixedGrouped(double value, int decimals) {
    std::string out = ToFixed(value, decimals);
    // "NaN" and "Infinity" have no digits to group; commas would land among the letters.
    if (!std::isfinite(value)) return out;
    const size_t begin = out.front() == '-' ? 1 : 0;
    const size_t point = out.find('.');
    // Only the digits before the point are grouped, and a leading '-' is not counted as one.
    InsertGroups(out, begin, point == std::string::npos ? out.size() : point);
    return out;
}

std::optional<int32_t> NumberFormat::TryParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> NumberFormat::TryParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}
std::optional<double> NumberFormat::TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}
std::optional<float> NumberFormat::TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

double NumberFormat::RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact for doubles
    double result = below + 1;
    // below is the floor even for negatives: -2.5 gives -3 and fraction 0.5, and as -3 is odd the
    // result is -2. For 2.5 the floor 2 is even and stays.
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) == 0)) result = below;
    // -0.4 rounds to -0, as the hardware would.
    return result == 0 ? std::copysign(0.0, value) : result;
}

int NumberFormat::RoundHalfEvenToInt(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = RoundHalfEven(value);
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined. Infinities also end here.
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

}  // namespace engine
