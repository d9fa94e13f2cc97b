/*
 * Changes case, compares, trims, splits, joins and replaces text byte by byte, treating only ASCII
 * letters and ASCII whitespace specially, so the bytes of other UTF-8 characters pass through
 * unchanged. The trim functions return views into the caller's text, which must outlive them; the
 * functions that return strings build new ones.
 */
#include "engine/text/StringUtil.h"

namespace engine {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Upper(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // The length test comes first so that substr yields a piece exactly as long as prefix.
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool IsAsciiWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsAsciiWhitespace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsAsciiWhitespace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::vector<std::string> Split(std::string_view text, char separator, bool removeEmpty) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // On the last part npos is passed as the count, which takes the rest of the text.
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!removeEmpty || !part.empty()) parts.emplace_back(part);
        if (end == std::string_view::npos) break;
        // After a trailing separator start equals the size, which find and substr both accept, so
        // "a," gives "a" and "". An empty text gives one empty part, or none with removeEmpty.
        start = end + 1;
    }
    return parts;
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty from matches everywhere without moving start, so the loop would never end.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search resumes in the original text after the match, so inserted text is never
        // searched again: replacing "a" with "aa" ends, and "aaa" with "aa" to "b" gives "ba".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string Excerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // text[cut] is the first byte left out, and it exists because the text is longer than
    // maxBytes. If it is a continuation byte, its character began earlier and is dropped whole: a
    // 4-byte "aéb" cut at 2 keeps just "a".
    size_t cut = maxBytes;
    // Back off continuation bytes so that a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // The suffix comes on top of maxBytes and reports the full length.
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
