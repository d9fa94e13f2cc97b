/*
 * Keeps the ad unit list and a position in it, which the moving methods change and Current reads.
 * Replacing the list also resets the position, so an old index never outlives its list.
 */
#include "sdk/ads/AdUnitWaterfall.h"

#include <algorithm>

#include "sdk/core/ListParser.h"

namespace Zendrel::Ads::Internal {

void AdUnitWaterfall::SetAdUnits(const std::vector<std::string>& adUnits) {
    _adUnits.clear();
    _currentIndex = 0;
    for (const auto& adUnit : adUnits) {
        if (!Core::ListParser::Trim(adUnit).empty()) _adUnits.push_back(adUnit);
    }
}

std::optional<std::string> AdUnitWaterfall::Current() const {
    if (_currentIndex >= _adUnits.size()) return std::nullopt;
    return _adUnits[_currentIndex];
}

bool AdUnitWaterfall::MoveNext() {
    if (_adUnits.empty()) {
        _currentIndex = 0;
        return false;
    }
    // With two units, index 0 becomes 1 and gives true; the next call reaches 2, wraps to 0 and
    // gives false.
    if (++_currentIndex >= _adUnits.size()) {
        _currentIndex = 0;
        return false;
    }
    return true;
}

void AdUnitWaterfall::MoveToFirstReady(const std::function<bool(const std::string&)>& isReady) {
    _currentIndex = 0;
    for (size_t i = 0; i < _adUnits.size(); ++i) {
        if (isReady(_adUnits[i])) {
            _currentIndex = i;
            return;
        }
    }
}

// Only the first match counts: in the list a, b, a the id a is found at 0, so it is not last.
bool AdUnitWaterfall::IsLast(const std::string& adUnit) const {
    auto it = std::find(_adUnits.begin(), _adUnits.end(), adUnit);
    return it != _adUnits.end() && static_cast<size_t>(it - _adUnits.begin()) == _adUnits.size() - 1;
}

bool AdUnitWaterfall::Contains(const std::string& adUnit) const {
    return std::find(_adUnits.begin(), _adUnits.end(), adUnit) != _adUnits.end();
}

}  // namespace Zendrel::Ads::Internal
