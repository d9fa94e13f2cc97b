/*
 * Copies a mediation ad report field by field into an AdInfo; the ad format and load duration are
 * taken from the caller's arguments, not from the report.
 */
#include "sdk/ads/AdInfoExtensions.h"

namespace Zendrel::Ads {

AdInfo AdInfoExtensions::ToAdInfo(const services::MediationAdInfo& ad, const std::string& adFormat,
                                  double loadDuration) {
    AdInfo info("AppLovinMAX", adFormat);
    info.NetworkName = ad.networkName;
    info.CreativeID = ad.creativeIdentifier;
    info.AdUnit = ad.adUnitIdentifier;
    info.Revenue = ad.revenue;
    info.RevenuePrecision = ad.revenuePrecision;
    info.Placement = ad.placement;
    info.LoadDuration = loadDuration;
    return info;
}

}  // namespace Zendrel::Ads
