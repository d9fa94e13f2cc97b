/*
 * Converts the stored text anew on each typed reading. Booleans are matched against fixed word
 * lists after trimming and lowercasing, numbers go to the engine's parser as they stand, and a
 * text that does not convert ends in one shared throw.
 */
#include "services/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/text/NumberFormat.h"
#include "engine/text/TextErrors.h"

namespace services {
namespace {

std::string Lowered(std::string_view text) {
    // The cast is needed because std::isspace is undefined for negative char values, which
    // non-ASCII bytes can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

[[noreturn]] void Fail(const std::string& data, const char* wanted) {
    throw engine::FormatError("[RemoteConfigService] \"" + data + "\" is not " + wanted);
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> kTrue{"true", "t", "yes", "y", "on", "1"};
    // The empty entry makes a blank text or a default-constructed value read as false: "  " trims
    // to "" and matches here.
    static constexpr std::array<std::string_view, 7> kFalse{"false", "f", "no", "n", "off", "0", ""};
    const std::string text = Lowered(_data);
    if (std::find(kTrue.begin(), kTrue.end(), text) != kTrue.end()) return true;
    if (std::find(kFalse.begin(), kFalse.end(), text) != kFalse.end()) return false;
    // Fail never returns, so no path leaves without a result.
    Fail(_data, "a boolean");
}

int64_t ConfigValue::LongValue() const {
    if (auto value = engine::NumberFormat::TryParseInt64(_data)) return *value;
    Fail(_data, "a whole number in the 64-bit range");
}

double ConfigValue::DoubleValue() const {
    if (auto value = engine::NumberFormat::TryParseDouble(_data)) return *value;
    Fail(_data, "a number");
}

}  // namespace services
