#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Zendrel::Analytics {

// The revenue record of one shown ad, filled by the ad code and owned by the caller.
struct AdImpressionData {
    std::optional<std::string> AdPlatform;  // the ad platform or mediation that served the ad
    std::optional<std::string> AdNetwork;   // the network that filled it
    std::optional<std::string> AdType;      // the ad format as the ad code names it
    std::optional<std::string> ImpressionId;
    std::optional<std::string> Country;
    std::optional<std::string> AbGroup;
    std::optional<std::string> SegmentName;
    std::optional<std::string> Placement;
    std::optional<std::string> AdUnitName;
    std::optional<std::string> AdUnitId;
    std::optional<std::string> Precision;  // how exact the revenue is
    std::optional<std::string> Currency = std::string("USD");
    std::optional<double> Revenue;
    std::optional<double> LifetimeRevenue;  // the player's revenue so far
    std::optional<int32_t> ConversionValue;
};

}  // namespace Zendrel::Analytics
