#pragma once

#include <string>

#include "sdk/ads/AdInfo.h"
#include "services/IMediationAdsService.h"

namespace Zendrel::Ads {

class AdInfoExtensions {
  public:
    // The mediation SDK's description of an ad as an AdInfo of provider "AppLovinMAX"; revenue and load
    // duration are always set.
    static AdInfo ToAdInfo(const services::MediationAdInfo& ad, const std::string& adFormat,
                           double loadDuration);
};

}  // namespace Zendrel::Ads
