#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/storage/JsonMapping.h"
#include "sdk/crosspromo/Orientation.h"

namespace Zendrel::CrossPromo {

// One promoted app as remote configuration describes it. Every member may be absent (null), which some
// derived values tell apart from empty.
struct CrossPromoInfo {
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::optional<std::string> IconUrl;
    std::optional<std::string> PortraitBannerUrl;
    std::optional<std::string> LandscapeBannerUrl;
    std::optional<std::string> AndroidPackage;
    std::optional<std::string> IosItunesId;
    std::optional<std::string> Url;
    std::optional<std::string> AppUrlScheme;

    static constexpr auto JsonFields() {
        return std::tuple{BRIMVALE_JSON_FIELD(CrossPromoInfo, Id),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, Title),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, IconUrl),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, PortraitBannerUrl),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, LandscapeBannerUrl),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, AndroidPackage),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, IosItunesId),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, Url),
                          BRIMVALE_JSON_FIELD(CrossPromoInfo, AppUrlScheme)};
    }

    // "market://details?id=" and the package; none without a package.
    std::optional<std::string> AndroidInAppLinkUrl() const;
    // The Android store's web page of the package; none without a package.
    std::optional<std::string> GooglePlayStoreUrl() const;
    // The other platform's store page; none without its id.
    std::optional<std::string> ITunesStoreUrl() const;
    // Url when set, else the Android store page.
    std::optional<std::string> StoreUrl() const;

    // Cache file names made from Id: "<id>.png", "<id>.banner.portrait.png", "<id>.banner.landscape.png"
    // (an extension of the id is replaced, so "studio.game" gives "studio.png").
    std::optional<std::string> IconCacheFileName() const;
    // Throws std::out_of_range naming "orientation" for a value that is neither shape.
    std::optional<std::string> GetBannerCacheFileName(Orientation orientation) const;
    // The shape's address; when that member is absent (not merely empty), the other shape's.
    std::optional<std::string> GetBannerUrl(Orientation orientation) const;

    // False without a scheme; else whether the device can open it (a bridge failure throws).
    bool IsAppInstalled() const;

    // Ids name files: only letters, digits, ".", "_" and "-", never "..".
    static bool IsSafeId(std::string_view id);
    // Letters, digits, "." and "_" only.
    static bool IsSafePackageName(std::string_view packageName);
    // The path's extension replaced (or added) as .NET's Path.ChangeExtension does.
    static std::optional<std::string> ChangeExtension(const std::optional<std::string>& path,
                                                      std::string_view extension);
};

}  // namespace Zendrel::CrossPromo
