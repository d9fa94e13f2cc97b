/*
 * Turns a hand-written duration text into a TimeSpan. Parse trims and lower-cases it, then chooses
 * by the last character: a unit letter sends the number through FromUnits, and other text goes to
 * the standard time-span parser. The constructor and OnAfterDeserialize both derive _timeSpan from
 * _timeSpanText, so a changed text needs OnAfterDeserialize to take effect.
 */
#include "sdk/core/SerializableTimeSpan.h"

#include <cmath>
#include <cstdint>

#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"
#include "engine/text/TextErrors.h"
#include "sdk/core/ListParser.h"

namespace Zendrel::Core {
namespace {

constexpr double kMillisecondsPer(char unit) {
    switch (unit) {
        case 'd':
            return 86'400'000.0;
        case 'h':
            return 3'600'000.0;
        case 'm':
            return 60'000.0;
        default:
            return 1'000.0;
    }
}

// value units as a duration rounded to the whole millisecond, halves away from zero.
engine::TimeSpan FromUnits(double value, char unit, std::string_view text) {
    if (std::isnan(value)) throw engine::FormatError("\"" + engine::Excerpt(text) + "\" is not a duration");
    double millis = value * kMillisecondsPer(unit);
    // The cast below truncates toward zero, so half a millisecond is added away from zero first:
    // 2.5 becomes 3.0 and then 3, -2.5 becomes -3.0 and then -3.
    millis += value >= 0 ? 0.5 : -0.5;
    constexpr double kLimit = static_cast<double>(INT64_MAX / engine::TimeSpan::TicksPerMillisecond);
    // Tested before the cast, since converting an out-of-range double to int64_t is undefined.
    // Infinity fails the test as well.
    if (!(millis < kLimit && millis > -kLimit)) {
        throw engine::OverflowError("\"" + std::string(text) + "\" is too long a duration");
    }
    return engine::TimeSpan(static_cast<int64_t>(millis) * engine::TimeSpan::TicksPerMillisecond);
}

}  // namespace

SerializableTimeSpan::SerializableTimeSpan(std::optional<std::string> text) : _timeSpanText(std::move(text)) {
    OnAfterDeserialize();
}

void SerializableTimeSpan::OnAfterDeserialize() {
    _timeSpan = _timeSpanText ? Parse(*_timeSpanText) : engine::TimeSpan::Zero;
}

engine::TimeSpan SerializableTimeSpan::Parse(std::string_view text) {
    std::string lower(ListParser::Trim(text));
    if (lower.empty()) return engine::TimeSpan::Zero;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const char suffix = lower.back();
    if (suffix == 'd' || suffix == 'h' || suffix == 'm' || suffix == 's') {
        // Every space and every copy of the unit letter goes from both ends, so "2dd" and "d2d" read as 2.
        std::string_view number = lower;
        const auto strip = [&](char c) { return c == ' ' || c == suffix; };
        while (!number.empty() && strip(number.front()))
            number.remove_prefix(1);
        while (!number.empty() && strip(number.back()))
            number.remove_suffix(1);
        // "500ms" arrives here as "500m", which is no number, hence the format error.
        auto value = engine::NumberFormat::TryParseDouble(number);
        if (!value) throw engine::FormatError("\"" + engine::Excerpt(text) + "\" is not a duration");
        return FromUnits(*value, suffix, text);
    }
    return engine::TimeSpan::Parse(lower);
}

}  // namespace Zendrel::Core
