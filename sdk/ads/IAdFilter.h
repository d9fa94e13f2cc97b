#pragma once

namespace Zendrel::Ads {

// A rule that may keep interstitials and banners off screen.
class IAdFilter {
  public:
    virtual ~IAdFilter() = default;
    virtual bool CanShowAd() = 0;
};

}  // namespace Zendrel::Ads
