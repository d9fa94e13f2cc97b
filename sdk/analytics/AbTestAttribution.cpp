/*
 * Collects the A/B-test entries of a key-value map into analytics parameters by scanning for a key
 * prefix.
 */
#include "sdk/analytics/AbTestAttribution.h"

#include <string_view>

namespace Zendrel::Analytics {

ParameterMap AbTestAttribution::ExtractParameters(const std::map<std::string, std::string>* values) {
    auto parameters = MakeParameters();
    if (!values) return parameters;
    const std::string_view prefix = Prefix;
    for (const auto& [key, value] : *values) {
        // The strict size test drops a bare "_abt_", which would leave an empty name; "_abt_exp1"
        // becomes "exp1".
        if (key.size() > prefix.size() && key.starts_with(prefix))
            parameters->Set(key.substr(prefix.size()), value);
    }
    return parameters;
}

}  // namespace Zendrel::Analytics
