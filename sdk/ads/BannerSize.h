/*
 * Lists the banner formats whose point sizes BannerSizeExtensions works out.
 */
#pragma once

namespace Zendrel::Ads {

enum class BannerSize { Standard = 0, Large = 1, MediumRectangular = 2, Smart = 3 };

}  // namespace Zendrel::Ads
