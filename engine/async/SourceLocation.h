#pragma once

// Where a call was made, for Forget's log lines. clang 14 with libstdc++ 12 has no std::source_location (the
// fuzz build uses it), so it gets a stand-in that reports nothing.
#if defined(__clang__) && !__has_builtin(__builtin_source_location)
#include <cstdint>

namespace engine {
struct SourceLocation {
    static constexpr SourceLocation current() noexcept { return {}; }
    constexpr const char* file_name() const noexcept { return "?"; }
    constexpr const char* function_name() const noexcept { return "?"; }
    constexpr std::uint_least32_t line() const noexcept { return 0; }
};
}  // namespace engine
#else
#include <source_location>

namespace engine {
using SourceLocation = std::source_location;
}  // namespace engine
#endif
