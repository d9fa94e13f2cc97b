/*
 * Turns text into lists of strings, booleans or numbers, or into rows of strings. Each list reader
 * looks at the first character: an opening bracket sends the text to ParseJsonArray, anything else
 * is split at separator characters, trimmed and converted item by item. The two branches fail
 * differently: a bad JSON item is logged and gives no list, while a typed item that cannot be read
 * from split text throws to the caller. Split returns views into the text it was given, so that
 * text must outlive them.
 */
#include "sdk/core/ListParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringUtil.h"
#include "engine/text/TextErrors.h"

namespace Zendrel::Core {
namespace {

using Json = nlohmann::ordered_json;

// Length of the white-space character at the start (forward) or end (backward) of text, 0 when none.
size_t WhiteSpaceAtStart(std::string_view t) {
    // Each size test comes before the bytes it covers are read, so any length may be passed, and a
    // sequence cut short counts as no white space.
    if (t.empty()) return 0;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(t[i]); };
    if (b(0) == ' ' || (b(0) >= 0x09 && b(0) <= 0x0D)) return 1;
    if (t.size() >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    if (t.size() >= 3) {
        if (b(0) == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;
        if (b(0) == 0xE2 && b(1) == 0x80) {
            const unsigned c = b(2);
            if ((c >= 0x80 && c <= 0x8A) || c == 0xA8 || c == 0xA9 || c == 0xAF) return 3;
        }
        if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;
        if (b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;
    }
    return 0;
}

size_t WhiteSpaceAtEnd(std::string_view t) {
    // The tail must be one whole character: for a text ending in a space and an x, the two-byte
    // tail starts with a space, gives 1 instead of 2 and is rejected.
    for (size_t n : {size_t{1}, size_t{2}, size_t{3}}) {
        if (t.size() >= n && WhiteSpaceAtStart(t.substr(t.size() - n)) == n) return n;
    }
    return 0;
}

std::string_view Separators(std::string_view given, std::string_view fallback) {
    return given.empty() ? fallback : given;
}

// The JSON branch. Errors are logged and give no list.
template <typename T, typename Read>
std::optional<std::vector<T>> ParseJsonArray(std::string_view text, Read&& read) {
    try {
        Json json = engine::JsonText::Parse(text);
        if (!json.is_array()) throw engine::FormatError("ListParser: the JSON text is not an array");
        std::vector<T> out;
        out.reserve(json.size());
        // One unreadable item discards the items already read, since the list is local to the try
        // block.
        for (const auto& item : json)
            out.push_back(read(item));
        return out;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "ListParser");
        return std::nullopt;
    }
}

// Numbers are written out anew by the JSON library, so 1e2 comes back as 100.0, and null becomes
// an empty item. Texts are taken untrimmed, unlike in the split branch.
std::string JsonItemAsString(const Json& item) {
    if (item.is_string()) return item.get<std::string>();
    if (item.is_null()) return {};
    if (item.is_boolean()) return item.get<bool>() ? "True" : "False";
    if (item.is_number()) return item.dump();
    throw engine::FormatError("ListParser: a list item is not a text");
}

// The split branch of the typed readers: empty entries removed, each item trimmed and parsed; a bad item
// throws.
template <typename T, typename Parse>
std::optional<std::vector<T>> ParseTyped(std::string_view text, std::string_view separatorChars,
                                         Parse&& parse) {
    std::vector<T> out;
    // Empty entries are dropped before trimming, so one holding only spaces survives the split,
    // unless the space is a separator, and reaches the parser as an empty text; ParseBool throws
    // on it.
    for (auto item :
         ListParser::Split(text, Separators(separatorChars, ListParser::DefaultListSeparatorCharacters),
                           StringSplitOptions::RemoveEmptyEntries)) {
        out.push_back(parse(ListParser::Trim(item)));
    }
    return out;
}

template <typename T>
T Require(std::optional<T> value, std::string_view item, const char* what) {
    if (!value) throw engine::FormatError("ListParser: \"" + engine::Excerpt(item) + "\" is not " + what);
    return *value;
}

template <typename T>
T JsonInteger(const Json& item) {
    if (!item.is_number_integer()) throw engine::FormatError("ListParser: a list item is not an integer");
    // The library stores parsed non-negative integers as unsigned. They are tested in that form
    // because a value above the signed 64-bit maximum would wrap when read as int64_t. For
    // int32_t, 2147483648 fails here and -2147483649 in the signed test below.
    if (item.is_number_unsigned()) {
        const auto v = item.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            throw engine::OverflowError("ListParser: a list item is out of range");
        }
        return static_cast<T>(v);
    }
    const auto v = item.get<int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
        throw engine::OverflowError("ListParser: a list item is out of range");
    }
    return static_cast<T>(v);
}

template <typename T>
T JsonFloating(const Json& item) {
    if (!item.is_number()) throw engine::FormatError("ListParser: a list item is not a number");
    const double v = item.get<double>();
    if constexpr (std::is_same_v<T, float>) {
        // Tested before the cast, which is undefined for a value outside float's range: 1e39
        // throws, as the maximum is about 3.4e38.
        if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
            throw engine::OverflowError("ListParser: a list item is out of range");
        }
    }
    return static_cast<T>(v);
}

}  // namespace

std::vector<std::string_view> ListParser::Split(std::string_view text, std::string_view separatorChars,
                                                StringSplitOptions options) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // Runs one step past the last character so that the end closes the final piece. For "a,,b"
    // split at commas the cuts fall at 1, 2 and 4, giving "a", "" and "b"; an empty text gives one
    // empty piece unless empties are removed.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && separatorChars.find(text[i]) == std::string_view::npos) continue;
        auto piece = text.substr(start, i - start);
        if (!piece.empty() || options != StringSplitOptions::RemoveEmptyEntries) out.push_back(piece);
        start = i + 1;
    }
    return out;
}

std::string_view ListParser::Trim(std::string_view text) {
    // Each pass removes one character of one to three bytes; a text of only white space ends
    // empty, where both helpers return 0 and stop the loops.
    while (size_t n = WhiteSpaceAtStart(text))
        text.remove_prefix(n);
    while (size_t n = WhiteSpaceAtEnd(text))
        text.remove_suffix(n);
    return text;
}

bool ListParser::ParseBool(std::string_view text) {
    auto t = Trim(text);
    const auto equalsNoCase = [&](std::string_view word) {
        // The sizes are compared first so that std::equal stays inside word. Only the text is
        // lowered, so word must be given in lower case.
        return t.size() == word.size() && std::equal(t.begin(), t.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    throw engine::FormatError("\"" + engine::Excerpt(text) + "\" is not a boolean");
}

std::optional<std::vector<std::string>> ListParser::ParseStringList(std::string_view text,
                                                                    std::string_view separatorChars,
                                                                    StringSplitOptions options) {
    // Only the very first character counts: with a space before the bracket the text is split
    // instead.
    if (!text.empty() && text.front() == '[') return ParseJsonArray<std::string>(text, JsonItemAsString);
    // Trimming comes after the split, so with empty entries kept an item of only spaces comes back empty.
    std::vector<std::string> out;
    for (auto item : Split(text, Separators(separatorChars, DefaultListSeparatorCharacters), options)) {
        out.emplace_back(Trim(item));
    }
    return out;
}

std::optional<std::vector<bool>> ListParser::ParseBoolList(std::string_view text,
                                                           std::string_view separatorChars) {
    if (!text.empty() && text.front() == '[') {
        return ParseJsonArray<bool>(text, [](const Json& item) {
            // Stricter than the split branch: a quoted "true" is refused here, while plain text
            // accepts the word in any letter case.
            if (!item.is_boolean()) throw engine::FormatError("ListParser: a list item is not a boolean");
            return item.get<bool>();
        });
    }
    return ParseTyped<bool>(text, separatorChars, &ListParser::ParseBool);
}

std::optional<std::vector<int32_t>> ListParser::ParseIntList(std::string_view text,
                                                             std::string_view separatorChars) {
    if (!text.empty() && text.front() == '[') return ParseJsonArray<int32_t>(text, JsonInteger<int32_t>);
    return ParseTyped<int32_t>(text, separatorChars, [](std::string_view item) {
        return Require(engine::NumberFormat::TryParseInt32(item), item, "a 32-bit integer");
    });
}

std::optional<std::vector<int64_t>> ListParser::ParseLongList(std::string_view text,
                                                              std::string_view separatorChars) {
    // At this width only the unsigned range test can fail, as it does for 9223372036854775808.
    if (!text.empty() && text.front() == '[') return ParseJsonArray<int64_t>(text, JsonInteger<int64_t>);
    return ParseTyped<int64_t>(text, separatorChars, [](std::string_view item) {
        return Require(engine::NumberFormat::TryParseInt64(item), item, "a 64-bit integer");
    });
}

std::optional<std::vector<float>> ListParser::ParseFloatList(std::string_view text,
                                                             std::string_view separatorChars) {
    if (!text.empty() && text.front() == '[') return ParseJsonArray<float>(text, JsonFloating<float>);
    return ParseTyped<float>(text, separatorChars, [](std::string_view item) {
        return Require(engine::NumberFormat::TryParseFloat(item), item, "a number");
    });
}

std::optional<std::vector<double>> ListParser::ParseDoubleList(std::string_view text,
                                                               std::string_view separatorChars) {
    if (!text.empty() && text.front() == '[') return ParseJsonArray<double>(text, JsonFloating<double>);
    return ParseTyped<double>(text, separatorChars, [](std::string_view item) {
        return Require(engine::NumberFormat::TryParseDouble(item), item, "a number");
    });
}

std::optional<std::vector<std::vector<std::string>>> ListParser::ParseStringListList(
    std::string_view text, std::string_view listSeparatorChars, std::string_view valuesSeparatorChars,
    StringSplitOptions options) {
    if (!text.empty() && text.front() == '[') {
        return ParseJsonArray<std::vector<std::string>>(text, [](const Json& row) {
            if (!row.is_array()) throw engine::FormatError("ListParser: a row is not an array");
            std::vector<std::string> items;
            for (const auto& item : row)
                items.push_back(JsonItemAsString(item));
            return items;
        });
    }
    std::vector<std::vector<std::string>> out;
    // Resolved here because ParseStringList would replace an empty set with its own default, which
    // is the one for plain lists, not for the values of a row.
    const auto values = Separators(valuesSeparatorChars, DefaultListValuesSeparatorCharacters);
    for (auto row :
         Split(text, Separators(listSeparatorChars, DefaultListListSeparatorCharacters), options)) {
        auto items = ParseStringList(row, values, options);
        // A row that itself starts with a bracket is read as JSON and may give no list. It then
        // stays as an empty row: with a semicolon between rows, "a;[b" gives one row holding "a"
        // and one empty row.
        out.push_back(items ? std::move(*items) : std::vector<std::string>{});
    }
    return out;
}

}  // namespace Zendrel::Core
