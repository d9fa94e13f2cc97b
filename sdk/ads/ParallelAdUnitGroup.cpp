/*
 * Filters blank ids out of a settings group; trimming serves only the test, so kept ids retain any
 * surrounding spaces.
 */
#include "sdk/ads/ParallelAdUnitGroup.h"

#include "sdk/core/ListParser.h"

namespace Zendrel::Ads {

std::vector<std::string> ParallelAdUnitGroup::ValidAdUnits() const {
    std::vector<std::string> valid;
    for (const auto& adUnit : _adUnits) {
        if (!Core::ListParser::Trim(adUnit).empty()) valid.push_back(adUnit);
    }
    return valid;
}

}  // namespace Zendrel::Ads
