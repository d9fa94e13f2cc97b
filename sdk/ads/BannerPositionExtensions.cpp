/*
 * Translates a banner position into the mediation SDK's own code with a switch, because the two
 * numberings differ: BottomRight is 4 here but 8 there.
 */
#include "sdk/ads/BannerPositionExtensions.h"

#include <stdexcept>
#include <string>

namespace Zendrel::Ads {

int BannerPositionExtensions::ToMaxBannerPosition(BannerPosition bannerPosition) {
    switch (bannerPosition) {
        case BannerPosition::Top:
            return 1;
        case BannerPosition::Bottom:
            return 7;
        case BannerPosition::TopRight:
            return 2;
        case BannerPosition::TopLeft:
            return 0;
        case BannerPosition::BottomRight:
            return 8;
        case BannerPosition::BottomLeft:
            return 6;
    }
    // Reached only by a value cast from outside the enumeration, such as 9.
    throw std::out_of_range("bannerPosition is out of range: " +
                            std::to_string(static_cast<int>(bannerPosition)));
}

}  // namespace Zendrel::Ads
