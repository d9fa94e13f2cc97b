#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Invariant number text: the same on every device whatever its locale. '.' is the decimal point, ',' the
// group separator; nothing here goes through the C or C++ locale (std::to_chars/from_chars only).
class NumberFormat {
  public:
    NumberFormat() = delete;

    // The shortest text that reads back to the same value. Plain digits unless the decimal exponent is
    // below -4 or at least max(15, significant digits) (float: 7), then "1.5E+20" / "1E-05".
    // NaN gives "NaN", infinities "Infinity" / "-Infinity", negative zero "-0".
    static std::string ToRoundTrip(double value);
    static std::string ToRoundTrip(float value);

    // `decimals` (0-99, else std::out_of_range) digits after the point, rounded half to even on the exact
    // binary value: 0.125 -> "0.12", 0.375 -> "0.38", 2.5 -> "2". A result of all zeros carries no sign.
    static std::string ToFixed(double value, int decimals);
    static std::string WithGrouping(int64_t value);                 // "-1,234,567"
    static std::string ToFixedGrouped(double value, int decimals);  // "1,234.50"

    // Strict: optional ASCII whitespace around, an optional sign, digits, nothing else. Overflow fails.
    static std::optional<int32_t> TryParseInt32(std::string_view text);
    static std::optional<int64_t> TryParseInt64(std::string_view text);
    // As above plus an optional '.' fraction and exponent ("1.5e-3", ".5", "5."), or "Infinity" / "NaN"
    // (any case, optional sign). No group separators. Values too large for the type fail; values too
    // small for it read as zero of the same sign.
    static std::optional<double> TryParseDouble(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);

    // Nearest integer, ties to the even one, whatever the FPU rounding mode. NaN and infinities pass.
    static double RoundHalfEven(double value);
    // Saturates at the int range; NaN gives 0.
    static int RoundHalfEvenToInt(double value);
};

}  // namespace engine
