#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/NumberFormat.h"

namespace engine {

// Composite formatting: "{0} of {1}" takes the arguments by index; "{{" and "}}" are literal braces.
// A placeholder is exactly "{digits}"; anything else between braces, an unmatched brace or an index
// without an argument throws FormatError. Arguments are already text here.
std::string FormatComposite(std::string_view format, std::span<const std::string> args);

// The text an argument stands for: strings as they are, integers in plain digits, floating point in the
// shortest round-trip form, bool as "True"/"False", and anything with a ToString() member through it.
template <typename T>
std::string FormatArgumentText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return NumberFormat::ToRoundTrip(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return NumberFormat::ToRoundTrip(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        static_assert(
            requires {
                { value.ToString() } -> std::convertible_to<std::string>;
            },
            "Format: no text for this argument type");
        return value.ToString();
    }
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{FormatArgumentText(args)...};
    return FormatComposite(format, texts);
}

}  // namespace engine
