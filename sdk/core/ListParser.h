#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zendrel::Core {

// Whether a split keeps the empty pieces between two adjacent separators.
enum class StringSplitOptions { None = 0, RemoveEmptyEntries = 1 };

// Reads lists out of remote-configuration text: a JSON array when the very first character is '[', else the
// text split at separator characters with each item trimmed of white space.
//
// JSON errors are logged at exception level and give no list. In the split branch the typed readers throw
// engine::FormatError (or engine::OverflowError) for the first bad item.
class ListParser {
  public:
    static constexpr std::string_view DefaultListSeparatorCharacters{",;\n"};
    static constexpr std::string_view DefaultListListSeparatorCharacters{"\n"};
    static constexpr std::string_view DefaultListValuesSeparatorCharacters{",;"};

    // Empty separatorChars means the default set. JSON items are kept exactly as written (numbers and
    // booleans in their text form, null as an empty item).
    static std::optional<std::vector<std::string>> ParseStringList(
        std::string_view text, std::string_view separatorChars = {},
        StringSplitOptions options = StringSplitOptions::None);

    // Typed readers: empty entries are always removed; items may have white space around them.
    static std::optional<std::vector<bool>> ParseBoolList(std::string_view text,
                                                          std::string_view separatorChars = {});
    static std::optional<std::vector<int32_t>> ParseIntList(std::string_view text,
                                                            std::string_view separatorChars = {});
    static std::optional<std::vector<int64_t>> ParseLongList(std::string_view text,
                                                             std::string_view separatorChars = {});
    static std::optional<std::vector<float>> ParseFloatList(std::string_view text,
                                                            std::string_view separatorChars = {});
    static std::optional<std::vector<double>> ParseDoubleList(std::string_view text,
                                                              std::string_view separatorChars = {});

    // Rows split at listSeparatorChars (default: line feed), each row read by ParseStringList with
    // valuesSeparatorChars (default: ',' and ';') and the same options. A row that is itself bad JSON is
    // logged and comes back empty.
    static std::optional<std::vector<std::vector<std::string>>> ParseStringListList(
        std::string_view text, std::string_view listSeparatorChars = {},
        std::string_view valuesSeparatorChars = {}, StringSplitOptions options = StringSplitOptions::None);

    // Splits at any of the separator characters (bytes).
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separatorChars,
                                               StringSplitOptions options);
    // Trims white space at both ends: ASCII white space and the Unicode spaces (UTF-8) that text editors and
    // spreadsheets leave behind, such as the no-break space.
    static std::string_view Trim(std::string_view text);
    // Reads "true" or "false" in any case, white space around allowed; throws engine::FormatError otherwise.
    static bool ParseBool(std::string_view text);
};

}  // namespace Zendrel::Core
