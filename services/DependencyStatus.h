#pragma once

#include <optional>
#include <string_view>

namespace services {

// The answer of the platform's dependency check: 0 means available; every other value names why the platform
// services cannot be used.
enum class DependencyStatus {
    Available = 0,
    Disabled = 1,
    Invalid = 2,
    Missing = 3,
    Permission = 4,
    UpdateRequired = 5,
    Updating = 6,
    Other = 7,
};

// The status's name ("Missing"); a value outside the list gives "Other".
const char* ToString(DependencyStatus status);
// By name ("Missing") or number ("3"); nullopt for anything else.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

}  // namespace services
