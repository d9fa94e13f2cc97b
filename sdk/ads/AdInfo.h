#pragma once

#include <optional>
#include <string>

#include "sdk/analytics/AnalyticsParameters.h"

namespace Zendrel::Ads {

// One ad: who served it, where and for how much. Every ad analytics event carries it as parameters.
struct AdInfo {
    std::optional<std::string> Provider;
    std::optional<std::string> AdFormat;
    std::optional<std::string> NetworkName;
    std::optional<std::string> CreativeID;
    std::optional<std::string> AdUnit;
    std::optional<double> Revenue;
    std::optional<std::string> RevenuePrecision;
    std::optional<std::string> Placement;
    std::optional<double> LoadDuration;  // seconds

    AdInfo() = default;
    AdInfo(std::string provider, std::string adFormat)
        : Provider(std::move(provider)), AdFormat(std::move(adFormat)) {}

    // "provider", "ad_format", "network_name", "creative_id", "ad_unit", "revenue" (absent when not
    // reported), "revenue_precision", "placement", and "load_duration" only when it is above 0.
    Analytics::ParameterMap GetAnalyticsParams() const;
};

}  // namespace Zendrel::Ads
