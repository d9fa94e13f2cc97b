#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/BannerSize.h"

namespace Zendrel::Ads {

// Holds one banner request of the ads manager exactly while it is enabled. Screens place it disabled (it
// holds a request from the moment it is enabled) and call Show and Hide.
class ShowBanner : public engine::Behaviour {
  public:
    BannerPosition bannerPosition = BannerPosition::Top;
    BannerSize bannerSize = BannerSize::Standard;
    engine::Color bannerBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};

    void Show() { setEnabled(true); }
    void Hide() { setEnabled(false); }

    // Moves the banner: the request is given back and asked again at the new place, so the count ends where
    // it was, enabled or not. The same position does nothing.
    void UpdateBannerPosition(BannerPosition position);
    void UpdateBannerPosition(bool bottom) {
        UpdateBannerPosition(bottom ? BannerPosition::Bottom : BannerPosition::Top);
    }
    // A number outside the six positions is refused with a warning and changes nothing.
    void UpdateBannerPosition(int position);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Zendrel::Ads
