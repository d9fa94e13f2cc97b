#pragma once

#include "sdk/ads/BannerPosition.h"

namespace Zendrel::Ads {

class BannerPositionExtensions {
  public:
    // The mediation SDK's position code: top left 0, top centre 1, top right 2, bottom left 6, bottom
    // centre 7, bottom right 8. Throws std::out_of_range naming "bannerPosition" for any other value.
    static int ToMaxBannerPosition(BannerPosition bannerPosition);
};

}  // namespace Zendrel::Ads
