/*
 * Keeps one AdUnitWaterfall per usable group and routes calls to the one that holds a given ad
 * unit id. Set rebuilds the list, CurrentAdUnits takes at most one id from each waterfall, and
 * MoveNext steps a single waterfall while the others stay put. An id present in two groups
 * resolves to the earlier one.
 */
#include "sdk/ads/ParallelAdUnitWaterfall.h"

#include "sdk/core/ListParser.h"

namespace Zendrel::Ads::Internal {

void ParallelAdUnitWaterfall::Set(const std::vector<std::vector<std::string>>& groups) {
    _waterfalls.clear();
    for (const auto& group : groups) {
        auto waterfall = std::make_shared<AdUnitWaterfall>(group);
        // Judged by the built waterfall's own count, not by the size of the group passed in.
        if (waterfall->Count() > 0) _waterfalls.push_back(std::move(waterfall));
    }
}

std::vector<std::string> ParallelAdUnitWaterfall::CurrentAdUnits() const {
    std::vector<std::string> current;
    for (const auto& waterfall : _waterfalls) {
        auto unit = waterfall->Current();
        // Skipped waterfalls leave no gap, so positions in the result need not match those in
        // _waterfalls.
        if (unit && !Core::ListParser::Trim(*unit).empty()) current.push_back(*unit);
    }
    return current;
}

ParallelAdUnitWaterfall::Waterfall ParallelAdUnitWaterfall::TryGetWaterfallForAdUnit(
    const std::string& adUnit) const {
    for (const auto& waterfall : _waterfalls) {
        if (waterfall->Contains(adUnit)) return waterfall;
    }
    return nullptr;
}

bool ParallelAdUnitWaterfall::MoveNext(const std::string& adUnit) {
    auto waterfall = TryGetWaterfallForAdUnit(adUnit);
    return waterfall && waterfall->MoveNext();
}

void ParallelAdUnitWaterfall::MoveToFirst() {
    for (const auto& waterfall : _waterfalls)
        waterfall->MoveToFirst();
}

std::vector<std::string> ParallelAdUnitWaterfall::AllAdUnits() const {
    std::vector<std::string> units;
    for (const auto& waterfall : _waterfalls)
        units.insert(units.end(), waterfall->begin(), waterfall->end());
    return units;
}

}  // namespace Zendrel::Ads::Internal
