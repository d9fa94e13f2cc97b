#pragma once

#include "engine/math/Vector2.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/BannerSize.h"

namespace Zendrel::Ads {

// Banner sizes in points, from the mediation SDK's screen facts.
class BannerSizeExtensions {
  public:
    // Throws std::out_of_range naming "bannerSize" for a value outside the enumeration.
    static engine::Vector2 SizeInPoints(BannerSize bannerSize);
    // The width above with the SDK's adaptive height (full width at Top and Bottom); throws std::out_of_range
    // naming "bannerPosition" for a position outside the enumeration.
    static engine::Vector2 SizeInPoints(BannerSize bannerSize, BannerPosition bannerPosition);
    static float PointsToPixels();
    static bool IsTablet();
};

}  // namespace Zendrel::Ads
