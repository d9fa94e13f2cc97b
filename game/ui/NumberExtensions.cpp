/*
 * Turns scores into short text by picking the largest unit the value reaches, dividing by it and
 * appending the digits and a letter. The ToScoreString overloads only fill a fresh string through
 * AppendScore; integers take the truncating path and doubles the rounding one. Negative values
 * reach neither threshold, so they are written in full.
 */
#include "game/ui/NumberExtensions.h"

#include <cmath>

#include "engine/text/NumberFormat.h"
#include "game/ui/StringBuilderExtensions.h"

namespace {

// Doubles below this magnitude round to a whole number that fits int64 exactly enough to print by digits.
constexpr double kInt64Safe = 9.0e18;

void AppendRounded(std::string& builder, double value) {
    const double rounded = engine::NumberFormat::RoundHalfEven(value);
    // Casting a double outside the int64 range is undefined behaviour, so NaN, infinities and huge
    // values must be kept away from the cast.
    if (std::isfinite(rounded) && std::fabs(rounded) < kInt64Safe) {
        StringBuilderExtensions::AppendNumber(builder, static_cast<int64_t>(rounded));
    } else {
        // Out of the whole-number range: rare enough to afford the general formatter.
        builder += engine::NumberFormat::ToFixed(value, 0);
    }
}

}  // namespace

std::string NumberExtensions::ToScoreString(int value) {
    std::string text;
    AppendScore(text, static_cast<int64_t>(value));
    return text;
}

std::string NumberExtensions::ToScoreString(unsigned value) {
    std::string text;
    // Without the cast the call would be ambiguous between the int64_t and double overloads;
    // int64_t also holds the full unsigned range.
    AppendScore(text, static_cast<int64_t>(value));
    return text;
}

std::string NumberExtensions::ToScoreString(double value) {
    std::string text;
    AppendScore(text, value);
    return text;
}

void NumberExtensions::AppendScore(std::string& builder, int64_t value) {
    if (value >= kMillionsFrom) {
        StringBuilderExtensions::AppendNumber(builder, value / 1'000'000);
        builder.push_back('M');
    } else if (value >= kThousandsFrom) {
        StringBuilderExtensions::AppendNumber(builder, value / 1'000);
        builder.push_back('K');
    } else {
        StringBuilderExtensions::AppendNumber(builder, value);
    }
}

void NumberExtensions::AppendScore(std::string& builder, double value) {
    if (value >= static_cast<double>(kMillionsFrom)) {
        // Ties go to the even neighbour: 12,500,000 gives 12.5 and "12M", while 13,500,000 gives
        // 13.5 and "14M".
        AppendRounded(builder, value / 1'000'000.0);
        builder.push_back('M');
    } else if (value >= static_cast<double>(kThousandsFrom)) {
        AppendRounded(builder, value / 1'000.0);
        builder.push_back('K');
    } else {
        AppendRounded(builder, value);
    }
}
