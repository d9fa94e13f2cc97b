/*
 * Builds the analytics parameters of an ad: eight keys are handed over on every call, with a
 * default-constructed value standing for an unset field, while the load duration is added
 * afterwards under a condition.
 */
#include "sdk/ads/AdInfo.h"

namespace Zendrel::Ads {
namespace {

Analytics::AnalyticsValue Text(const std::optional<std::string>& text) {
    return text ? Analytics::AnalyticsValue(*text) : Analytics::AnalyticsValue();
}

}  // namespace

Analytics::ParameterMap AdInfo::GetAnalyticsParams() const {
    auto parameters = Analytics::MakeParameters({
        {"provider", Text(Provider)},
        {"ad_format", Text(AdFormat)},
        {"network_name", Text(NetworkName)},
        {"creative_id", Text(CreativeID)},
        {"ad_unit", Text(AdUnit)},
        {"revenue", Revenue ? Analytics::AnalyticsValue(*Revenue) : Analytics::AnalyticsValue()},
        {"revenue_precision", Text(RevenuePrecision)},
        {"placement", Text(Placement)},
    });
    // Unset is tested first because reading an empty optional is undefined; 0 and negative
    // durations leave the key out.
    if (LoadDuration && *LoadDuration > 0.0) parameters->Set("load_duration", *LoadDuration);
    return parameters;
}

}  // namespace Zendrel::Ads
