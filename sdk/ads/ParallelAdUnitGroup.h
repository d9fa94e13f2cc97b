#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonMapping.h"

namespace Zendrel::Ads {

// One group of ad units of the settings record, loaded side by side with the other groups.
class ParallelAdUnitGroup {
  public:
    ParallelAdUnitGroup() = default;
    explicit ParallelAdUnitGroup(std::vector<std::string> adUnits) : _adUnits(std::move(adUnits)) {}

    const std::vector<std::string>& AdUnits() const { return _adUnits; }
    // The entries that are neither empty nor blank, in order.
    std::vector<std::string> ValidAdUnits() const;

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"_adUnits", &ParallelAdUnitGroup::_adUnits}};
    }

  private:
    std::vector<std::string> _adUnits;
};

}  // namespace Zendrel::Ads
