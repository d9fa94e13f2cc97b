#pragma once

#include <string_view>

namespace engine {

// The readable name of a type, as the compiler spells it ("game::Chefe9"), found at compile time: for
// messages about a class, where a mangled name would say nothing.
template <typename T>
constexpr std::string_view TypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    // gcc: "... TypeName() [with T = game::Chefe9; std::string_view = ...]"; clang: "... [T = game::Chefe9]".
    const auto start = s.find("T = ");
    if (start == std::string_view::npos) return s;
    s.remove_prefix(start + 4);
    const auto end = s.find_first_of(";]");
    return end == std::string_view::npos ? s : s.substr(0, end);
}

}  // namespace engine
