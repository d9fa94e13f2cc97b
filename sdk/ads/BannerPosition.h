/*
 * Numbers the six banner places without gaps, which ShowBanner's integer range check relies on.
 */
#pragma once

namespace Zendrel::Ads {

enum class BannerPosition { Top = 0, Bottom = 1, TopRight = 2, TopLeft = 3, BottomRight = 4, BottomLeft = 5 };

}  // namespace Zendrel::Ads
