#include "sdk/ads/AdUnitCooldownParser.h"

#include <algorithm>
#include <exception>

#include "sdk/core/ListParser.h"
#include "sdk/core/SerializableTimeSpan.h"

namespace Zendrel::Ads::Internal {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::map<std::string, double> AdUnitCooldownParser::Parse(const std::vector<std::string>& cooldowns) {
    std::map<std::string, double> map;
    for (const auto& raw : cooldowns) {
        const std::string entry(Core::ListParser::Trim(raw));
        // At least one character of id, an underscore, digits, then "s".
        if (entry.size() < 4 || entry.back() != 's') continue;
        const size_t underscore = entry.rfind('_');
        if (underscore == std::string::npos || underscore == 0) continue;
        const std::string seconds = entry.substr(underscore + 1);
        if (seconds.size() < 2 || !std::all_of(seconds.begin(), seconds.end() - 1, IsDigit)) continue;
        const std::string adUnit = entry.substr(0, underscore);
        if (adUnit.find('\n') != std::string::npos || map.contains(adUnit)) continue;
        try {
            map.emplace(adUnit, Core::SerializableTimeSpan::Parse(seconds).TotalSeconds());
        } catch (const std::exception&) {
            // A number beyond the duration range is ignored like an entry of the wrong form.
        }
    }
    return map;
}

}  // namespace Zendrel::Ads::Internal
