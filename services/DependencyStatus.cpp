/*
 * Turns dependency statuses into names and back through one table indexed by the enum's numeric
 * value.
 */
#include "services/DependencyStatus.h"

#include <array>
#include <string>

#include "engine/text/NumberFormat.h"

namespace services {
namespace {

// The order must follow the enum's values, as both directions use the position: index 3 is
// "Missing".
constexpr std::array<const char*, 8> kNames{"Available",  "Disabled",       "Invalid",  "Missing",
                                            "Permission", "UpdateRequired", "Updating", "Other"};

}  // namespace

const char* ToString(DependencyStatus status) {
    // A negative status wraps to a huge index, so the single upper bound rejects it too.
    const auto index = static_cast<size_t>(status);
    return index < kNames.size() ? kNames[index] : "Other";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i]) return static_cast<DependencyStatus>(i);
    }
    // Reached only when no name matched exactly; "3" gives Missing, "8" is out of range.
    if (auto number = engine::NumberFormat::TryParseInt32(text);
        number && *number >= 0 && static_cast<size_t>(*number) < kNames.size()) {
        return static_cast<DependencyStatus>(*number);
    }
    return std::nullopt;
}

}  // namespace services
