/*
 * Turns enabling and disabling this component into ShowBanner and PauseBanner calls on the ads
 * manager. A new position releases the old request and makes another; the integer overload checks
 * its range and then joins the same path.
 */
#include "sdk/ads/ShowBanner.h"

#include <string>

#include "engine/core/Log.h"
#include "sdk/ads/AdsManager.h"

namespace Zendrel::Ads {

void ShowBanner::OnEnable() {
    auto* manager = AdsManager::Instance();
    if (!manager) return;
    manager->ShowBanner(bannerPosition, bannerSize);
    manager->SetBannerBackgroundColor(bannerBackgroundColor);
}

void ShowBanner::OnDisable() {
    if (auto* manager = AdsManager::Instance()) manager->PauseBanner();
}

void ShowBanner::UpdateBannerPosition(BannerPosition position) {
    if (position == bannerPosition) return;
    // Stored before the manager check, so a later enable uses the new position even if no manager
    // exists now.
    bannerPosition = position;
    auto* manager = AdsManager::Instance();
    if (!manager) return;
    manager->PauseBanner();
    manager->ShowBanner(position, bannerSize);
}

void ShowBanner::UpdateBannerPosition(int position) {
    if (position < static_cast<int>(BannerPosition::Top) ||
        position > static_cast<int>(BannerPosition::BottomLeft)) {
        engine::Log::Warning("[Ads] Banner position " + std::to_string(position) +
                             " is none of the six positions; the banner stays where it is.");
        return;
    }
    UpdateBannerPosition(static_cast<BannerPosition>(position));
}

}  // namespace Zendrel::Ads
