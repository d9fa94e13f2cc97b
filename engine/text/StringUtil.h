#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Invariant string helpers: case and whitespace are ASCII only, so results never depend on the locale.
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

bool IsAsciiWhitespace(char c);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

// Every part between separators, empty ones included unless asked: "a,,b" -> {"a", "", "b"}.
std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty = false);
std::string Join(std::span<const std::string> parts, std::string_view separator);
// Every occurrence, left to right; an empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// At most maxBytes of text, cut before a UTF-8 character that would not fit, followed by "... (N bytes)"
// when cut: outside values quoted in log lines stay short however long the junk.
std::string Excerpt(std::string_view text, size_t maxBytes = 200);

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace engine
