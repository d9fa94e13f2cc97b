/*
 * Holds one configuration value as a variant and converts it on demand to a boolean, number, text
 * or JSON. Each conversion visits the variant with one lambda per supported alternative, and a
 * catch-all handles the rest. Absent values convert to false, zero, no text or JSON null instead
 * of failing. Text is parsed when a number or boolean is asked for, and failures surface as
 * FormatError or, for numbers outside an integer's range, OverflowError. ToText relies on ToJson
 * for the structured kinds, so the two must stay in step.
 */
#include "sdk/remoteconfig/RemoteConfigValue.h"

#include <cmath>
#include <limits>

#include "engine/storage/JsonText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"
#include "engine/text/TextErrors.h"
#include "sdk/core/ListParser.h"

namespace Zendrel::RemoteConfig {
namespace {

// Merges the call operators of several lambdas into one visitor. Where a specific lambda and a
// const auto& one match equally well, overload resolution prefers the non-template one, which is
// why the catch-alls below take just the leftover alternatives.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
// Deduces the base types from the lambdas in the braces, whose types cannot be spelled out.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The phrases carry their own article to fit the sentence in CannotConvert, as in "Cannot convert
// a map to an integer".
const char* KindName(RemoteConfigValue::Kind kind) {
    switch (kind) {
        case RemoteConfigValue::Kind::Absent:
            return "an absent value";
        case RemoteConfigValue::Kind::Bool:
            return "a boolean";
        case RemoteConfigValue::Kind::Int:
        case RemoteConfigValue::Kind::Long:
            return "an integer";
        case RemoteConfigValue::Kind::Float:
        case RemoteConfigValue::Kind::Double:
            return "a floating number";
        case RemoteConfigValue::Kind::String:
            return "a text";
        case RemoteConfigValue::Kind::DateTimeRange:
            return "a date window";
        case RemoteConfigValue::Kind::StringList:
            return "a list of texts";
        case RemoteConfigValue::Kind::Map:
            return "a map";
        case RemoteConfigValue::Kind::Object:
            return "an object";
    }
    return "a value";
}

// Being noreturn, it can stand alone as the body of a lambda that must return a value.
[[noreturn]] void CannotConvert(RemoteConfigValue::Kind kind, const char* target) {
    throw engine::FormatError(std::string("Cannot convert ") + KindName(kind) + " to " + target);
}

// Rounds half to even and checks the target range, as integer conversion of a floating value does.
template <typename I>
I RoundToInteger(double value, const char* target) {
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = engine::NumberFormat::RoundHalfEven(value);
    // 2^31 and 2^63 are exact doubles; the upper bound is exclusive.
    constexpr double kUpper = -static_cast<double>(std::numeric_limits<I>::min());
    // The range test is negated as a whole so that NaN, which fails both comparisons, throws too;
    // casting NaN or an out-of-range double to an integer is undefined. Rounding comes first: for
    // 32 bits, 2147483647.4 becomes 2147483647 and passes, while 2147483647.5 becomes 2147483648
    // and throws.
    if (!(rounded >= static_cast<double>(std::numeric_limits<I>::min()) && rounded < kUpper)) {
        throw engine::OverflowError(std::string("Value was either too large or too small for ") + target);
    }
    return static_cast<I>(rounded);
}

template <typename I>
I ParseInteger(const std::string& text, const char* target) {
    std::optional<I> parsed;
    if constexpr (sizeof(I) == 4) {
        parsed = engine::NumberFormat::TryParseInt32(text);
    } else {
        parsed = engine::NumberFormat::TryParseInt64(text);
    }
    if (!parsed) throw engine::FormatError("\"" + engine::Excerpt(text) + "\" is not " + target);
    return *parsed;
}

std::string FloatText(float value) {
    return engine::NumberFormat::ToRoundTrip(value);
}

}  // namespace

RemoteConfigValue::RemoteConfigValue(const char* value) {
    // A null pointer leaves the variant as it was default-initialized, because building a
    // std::string from null is undefined.
    if (value) _value = std::string(value);
}

// The map sits behind a shared pointer to const, so copying the variant shares one unchangeable
// map instead of duplicating it.
RemoteConfigValue::RemoteConfigValue(Map value) : _value(std::make_shared<const Map>(std::move(value))) {}

// There is no catch-all here on purpose of type checking: an alternative added to the variant that
// no lambda accepts stops the build until it is given a Kind.
RemoteConfigValue::Kind RemoteConfigValue::kind() const {
    return std::visit(Overloaded{[](std::monostate) { return Kind::Absent; }, [](bool) { return Kind::Bool; },
                                 [](int32_t) { return Kind::Int; }, [](int64_t) { return Kind::Long; },
                                 [](float) { return Kind::Float; }, [](double) { return Kind::Double; },
                                 [](const std::string&) { return Kind::String; },
                                 [](const Core::DateTimeRange&) { return Kind::DateTimeRange; },
                                 [](const List&) { return Kind::StringList; },
                                 [](const std::shared_ptr<const Map>&) { return Kind::Map; },
                                 [](const ObjectHolder&) { return Kind::Object; }},
                      _value);
}

// A number is true when it differs from zero, without rounding: 0.5 is true here although ToInt32
// makes it 0, and NaN is true as well. Date windows, lists, maps and objects throw.
bool RemoteConfigValue::ToBool() const {
    return std::visit(Overloaded{[](std::monostate) { return false; }, [](bool v) { return v; },
                                 [](int32_t v) { return v != 0; }, [](int64_t v) { return v != 0; },
                                 [](float v) { return v != 0.0f; }, [](double v) { return v != 0.0; },
                                 [](const std::string& v) { return Core::ListParser::ParseBool(v); },
                                 [this](const auto&) -> bool { CannotConvert(kind(), "a boolean"); }},
                      _value);
}

int32_t RemoteConfigValue::ToInt32() const {
    return std::visit(
        Overloaded{[](std::monostate) -> int32_t { return 0; }, [](bool v) -> int32_t { return v ? 1 : 0; },
                   [](int32_t v) { return v; },
                   [](int64_t v) -> int32_t {
                       // A plain cast would drop the high bits and turn 4294967296 into 0, so
                       // values that do not fit are refused.
                       if (!std::in_range<int32_t>(v)) {
                           throw engine::OverflowError(
                               "Value was either too large or too small for an Int32.");
                       }
                       return static_cast<int32_t>(v);
                   },
                   [](float v) { return RoundToInteger<int32_t>(v, "an Int32."); },
                   [](double v) { return RoundToInteger<int32_t>(v, "an Int32."); },
                   [](const std::string& v) { return ParseInteger<int32_t>(v, "a 32-bit integer"); },
                   [this](const auto&) -> int32_t { CannotConvert(kind(), "an integer"); }},
        _value);
}

// Integers pass through exactly, with 32-bit ones widened. Floating values share the rounding and
// range check of ToInt32, so 2^63 throws, being one above the largest value.
int64_t RemoteConfigValue::ToInt64() const {
    return std::visit(
        Overloaded{[](std::monostate) -> int64_t { return 0; }, [](bool v) -> int64_t { return v ? 1 : 0; },
                   [](int32_t v) -> int64_t { return v; }, [](int64_t v) { return v; },
                   [](float v) { return RoundToInteger<int64_t>(v, "an Int64."); },
                   [](double v) { return RoundToInteger<int64_t>(v, "an Int64."); },
                   [](const std::string& v) { return ParseInteger<int64_t>(v, "a 64-bit integer"); },
                   [this](const auto&) -> int64_t { CannotConvert(kind(), "an integer"); }},
        _value);
}

// Large integers lose precision without an error, as a float has 24 significant bits: 16777217
// becomes 16777216.
float RemoteConfigValue::ToSingle() const {
    return std::visit(
        Overloaded{[](std::monostate) { return 0.0f; }, [](bool v) { return v ? 1.0f : 0.0f; },
                   [](int32_t v) { return static_cast<float>(v); },
                   [](int64_t v) { return static_cast<float>(v); }, [](float v) { return v; },
                   [](double v) {
                       // Narrowing keeps the nearest float; beyond the float range it is an
                       // infinity, never undefined behaviour.
                       if (std::isfinite(v) && std::abs(v) > std::numeric_limits<float>::max()) {
                           // The sign is carried over, so 1e39 gives positive infinity and -1e39
                           // negative infinity. Infinities and NaN fail the isfinite test and take
                           // the plain cast below, which keeps them as they are.
                           return std::copysign(std::numeric_limits<float>::infinity(),
                                                static_cast<float>(std::signbit(v) ? -1 : 1));
                       }
                       return static_cast<float>(v);
                   },
                   [](const std::string& v) {
                       auto parsed = engine::NumberFormat::TryParseFloat(v);
                       if (!parsed)
                           throw engine::FormatError("\"" + engine::Excerpt(v) + "\" is not a number");
                       // Reached with a parsed value; text that is not a number has already
                       // thrown, so it does not pass for 0.
                       return *parsed;
                   },
                   [this](const auto&) -> float { CannotConvert(kind(), "a floating number"); }},
        _value);
}

// Absent gives nullopt, which callers can tell from an empty text. Booleans read "True" and
// "False" here, while ToJson writes true and false. Lists, maps and date windows fall to the last
// lambda and come out as JSON, so a list of a and b reads ["a","b"].
std::optional<std::string> RemoteConfigValue::ToText() const {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::optional<std::string> { return std::nullopt; },
            [](bool v) -> std::optional<std::string> { return v ? "True" : "False"; },
            [](int32_t v) -> std::optional<std::string> { return std::to_string(v); },
            [](int64_t v) -> std::optional<std::string> { return std::to_string(v); },
            [](float v) -> std::optional<std::string> { return FloatText(v); },
            [](double v) -> std::optional<std::string> { return engine::NumberFormat::ToRoundTrip(v); },
            [](const std::string& v) -> std::optional<std::string> { return v; },
            [](const ObjectHolder& v) -> std::optional<std::string> {
                // An object without a JSON writer falls back to its type name here, whereas ToJson
                // throws for the same object.
                if (v.toJson) return v.toJson(v.value).dump();
                return v.typeName;
            },
            [this](const auto&) -> std::optional<std::string> { return ToJson().dump(); }},
        _value);
}

nlohmann::ordered_json RemoteConfigValue::ToJson() const {
    using Json = nlohmann::ordered_json;
    // Maps recurse through their items, so an object without a JSON writer nested inside a map
    // makes the whole conversion throw, and ToText on that map with it. An absent item inside a
    // map is written as null and keeps its key.
    return std::visit(Overloaded{[](std::monostate) { return Json(nullptr); }, [](bool v) { return Json(v); },
                                 [](int32_t v) { return Json(v); }, [](int64_t v) { return Json(v); },
                                 [](float v) { return engine::JsonText::FloatToJson(v); },
                                 [](double v) { return engine::JsonText::DoubleToJson(v); },
                                 [](const std::string& v) { return Json(v); },
                                 [](const Core::DateTimeRange& v) { return v.ToJson(); },
                                 [](const List& v) {
                                     // Created as an array up front, since a default Json is null
                                     // and an empty list would otherwise come out as null and not
                                     // [].
                                     Json array = Json::array();
                                     for (const auto& item : v)
                                         array.push_back(item);
                                     return array;
                                 },
                                 [](const std::shared_ptr<const Map>& v) {
                                     // As with lists, an empty map must give {}. A null map
                                     // pointer takes the same result, because the loop is skipped.
                                     Json object = Json::object();
                                     if (v) {
                                         // ordered_json keeps keys in insertion order, so the
                                         // output follows the iteration order of the map.
                                         for (const auto& [key, item] : *v)
                                             object[key] = item.ToJson();
                                     }
                                     return object;
                                 },
                                 [](const ObjectHolder& v) {
                                     if (!v.toJson) throw engine::FormatError("This object has no JSON form");
                                     return v.toJson(v.value);
                                 }},
                      _value);
}

}  // namespace Zendrel::RemoteConfig
