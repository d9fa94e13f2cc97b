// Lists come from remote configuration as free text: any text must read or fail cleanly, through every reader
// and every split option, and the JSON branch must never throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/TextErrors.h"
#include "sdk/core/ListParser.h"

using Zendrel::Core::ListParser;
using Zendrel::Core::StringSplitOptions;

namespace {

template <typename F>
void TypedRead(std::string_view text, std::string_view separators, F&& read) {
    try {
        auto list = read(text, separators);
        // Only the JSON branch gives no list.
        if (!list && (text.empty() || text.front() != '[')) std::abort();
    } catch (const engine::FormatError&) {
    } catch (const engine::OverflowError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // First byte: options and how many of the next bytes are separators.
    if (size == 0) return 0;
    const uint8_t control = data[0];
    const size_t separatorCount = std::min<size_t>((control >> 1) & 3, size - 1);
    const std::string_view separators(reinterpret_cast<const char*>(data + 1), separatorCount);
    const std::string_view text(reinterpret_cast<const char*>(data + 1 + separatorCount),
                                size - 1 - separatorCount);
    const auto options = (control & 1) ? StringSplitOptions::RemoveEmptyEntries : StringSplitOptions::None;

    auto strings = ListParser::ParseStringList(text, separators, options);
    if (!strings && (text.empty() || text.front() != '[')) std::abort();
    if (strings && text.empty() == false && text.front() != '[') {
        // Every item is trimmed and holds no separator.
        const std::string_view used =
            separators.empty() ? ListParser::DefaultListSeparatorCharacters : separators;
        for (const auto& item : *strings) {
            if (ListParser::Trim(item).size() != item.size()) std::abort();
            if (item.find_first_of(used) != std::string::npos) std::abort();
        }
    }
    (void)ListParser::ParseStringListList(text, separators, {}, options);

    TypedRead(text, separators, [](auto t, auto s) { return ListParser::ParseBoolList(t, s); });
    TypedRead(text, separators, [](auto t, auto s) { return ListParser::ParseIntList(t, s); });
    TypedRead(text, separators, [](auto t, auto s) { return ListParser::ParseLongList(t, s); });
    TypedRead(text, separators, [](auto t, auto s) { return ListParser::ParseFloatList(t, s); });
    TypedRead(text, separators, [](auto t, auto s) { return ListParser::ParseDoubleList(t, s); });
    return 0;
}
