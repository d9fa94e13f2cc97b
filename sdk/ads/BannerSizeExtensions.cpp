/*
 * Works out banner sizes in points and passes on the mediation SDK's density and tablet facts. The
 * one-argument overload gives a nominal size; the two-argument one keeps only that width and asks
 * the SDK for the height. Both end in the same throwing helper for values outside their
 * enumerations.
 */
#include "sdk/ads/BannerSizeExtensions.h"

#include <stdexcept>
#include <string>

#include "services/AdServices.h"

namespace Zendrel::Ads {
namespace {

// Being noreturn lets the callers end after their switches without a return value.
[[noreturn]] void OutOfRange(const char* name, int value) {
    throw std::out_of_range(std::string(name) + " is out of range: " + std::to_string(value));
}

}  // namespace

engine::Vector2 BannerSizeExtensions::SizeInPoints(BannerSize bannerSize) {
    switch (bannerSize) {
        case BannerSize::Standard:
            return {320.0f, 50.0f};
        case BannerSize::Large:
            return {320.0f, 90.0f};
        case BannerSize::MediumRectangular:
            return {300.0f, 250.0f};
        case BannerSize::Smart:
            // The only size that depends on the device: 728 x 90 on a tablet, otherwise the same
            // 320 x 50 as Standard.
            return IsTablet() ? engine::Vector2{728.0f, 90.0f} : engine::Vector2{320.0f, 50.0f};
    }
    OutOfRange("bannerSize", static_cast<int>(bannerSize));
}

engine::Vector2 BannerSizeExtensions::SizeInPoints(BannerSize bannerSize, BannerPosition bannerPosition) {
    // Runs first, so a bad size throws before the position is looked at.
    const float width = SizeInPoints(bannerSize).x;
    switch (bannerPosition) {
        case BannerPosition::Top:
        case BannerPosition::Bottom:
            return {width, services::AdServices::Mediation()->AdaptiveBannerHeight(-1.0f)};
        case BannerPosition::TopRight:
        case BannerPosition::TopLeft:
        case BannerPosition::BottomRight:
        case BannerPosition::BottomLeft:
            return {width, services::AdServices::Mediation()->AdaptiveBannerHeight(width)};
    }
    OutOfRange("bannerPosition", static_cast<int>(bannerPosition));
}

float BannerSizeExtensions::PointsToPixels() {
    return services::AdServices::Mediation()->ScreenDensity();
}

bool BannerSizeExtensions::IsTablet() {
    return services::AdServices::Mediation()->IsTablet();
}

}  // namespace Zendrel::Ads
