/*
 * Decides when the provider's banner is created, shown, hidden or destroyed, and works out how
 * much of the screen it covers. Show, pause and resume move one shared request count and leave the
 * decision to RefreshBannerVisibility, where _isBannerLoaded tells whether a banner must be
 * created first.
 */
#include <cmath>
#include <stdexcept>
#include <string>

#include "sdk/ads/AdsAvailability.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/BannerSizeExtensions.h"

namespace Zendrel::Ads {

void AdsManager::ShowBanner(BannerPosition position, BannerSize size) {
    // Compared before the new values are stored: a changed position or size makes the refresh
    // below create the banner anew instead of only unhiding the old one.
    if (position != _bannerPosition || size != _bannerSize) _isBannerLoaded = false;
    _bannerPosition = position;
    _bannerSize = size;
    ++_bannerStack;
    RefreshBannerVisibility();
}

// The count may go below zero, and each pause needs its own resume: after one show, two pauses
// give -1, and two resumes are needed to get back to 1.
void AdsManager::PauseBanner() {
    --_bannerStack;
    RefreshBannerVisibility();
}

void AdsManager::ResumeBanner() {
    ++_bannerStack;
    RefreshBannerVisibility();
}

void AdsManager::RefreshBannerVisibility() {
    // Before initialisation a request is only remembered, in the count, position and size.
    if (!IsInitialized()) return;
    auto* provider = _adProvider.get();
    if (!provider) return;
    if (_bannerStack > 0 && IsBannerPermitted()) {
        if (!_isBannerLoaded) provider->CreateBanner(_bannerPosition, _bannerSize);
        provider->UnhideBanner();
    } else {
        provider->HideBanner();
    }
}

void AdsManager::DestroyBanner() {
    if (auto* provider = _adProvider.get()) provider->DestroyBanner();
    // The request count stays, so the next refresh with open requests and permitted banners
    // creates a banner again.
    _isBannerLoaded = false;
}

void AdsManager::SetBannerBackgroundColor(engine::Color color) {
    if (AdsAvailability::BannerAdsDisabled()) return;
    if (auto* provider = _adProvider.get()) provider->SetBannerBackgroundColor(color);
}

void AdsManager::OnLowMemory() {
    if (!DestroyBannerOnLowMemory()) return;
    if (auto* provider = _adProvider.get()) provider->DestroyBanner();
    _isBannerLoaded = false;
}

engine::Vector2 AdsManager::GetBannerSizeInPixels() const {
    const engine::Vector2 points = BannerSizeExtensions::SizeInPoints(_bannerSize, _bannerPosition);
    const float factor = BannerSizeExtensions::PointsToPixels();
    return {points.x * factor, points.y * factor};
}

std::optional<engine::RectOffset> AdsManager::GetBannerScreenRectOffset() const {
    if (!_isBannerAdBeingDisplayed) return std::nullopt;
    const engine::Vector2 pixels = GetBannerSizeInPixels();
    // Rounded up so that a partly covered pixel counts as covered: 131.25 becomes 132.
    const int w = static_cast<int>(std::ceil(pixels.x));
    const int h = static_cast<int>(std::ceil(pixels.y));
    // The layouts that read this take a top banner's height from bottom and a bottom banner's from top.
    switch (_bannerPosition) {
        case BannerPosition::Top:
            return engine::RectOffset{0, 0, 0, h};
        case BannerPosition::Bottom:
            return engine::RectOffset{0, 0, h, 0};
        case BannerPosition::TopRight:
            return engine::RectOffset{0, w, 0, h};
        case BannerPosition::TopLeft:
            return engine::RectOffset{w, 0, 0, h};
        case BannerPosition::BottomRight:
            return engine::RectOffset{0, w, h, 0};
        case BannerPosition::BottomLeft:
            return engine::RectOffset{w, 0, h, 0};
    }
    // Reached only by a value outside the six positions above.
    throw std::out_of_range("_bannerPosition is out of range: " +
                            std::to_string(static_cast<int>(_bannerPosition)));
}

}  // namespace Zendrel::Ads
