/*
 * Derives what the panel needs from one promoted app's record: store links, cache file names,
 * banner addresses and whether the app is installed. A link whose package name or store id is
 * unset or empty comes out as nullopt instead of half built. Cache names are made from the Id
 * without checking its characters; IsSafeId is the separate test by which the configuration drops
 * records before their names are used.
 */
#include "sdk/crosspromo/CrossPromoInfo.h"

#include <stdexcept>

#include "sdk/urlscheme/UrlQuery.h"

namespace Zendrel::CrossPromo {
namespace {

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool Empty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

void CheckOrientation(Orientation orientation) {
    // Without this check the callers would treat any value other than Landscape as portrait.
    if (orientation != Orientation::Portrait && orientation != Orientation::Landscape)
        throw std::out_of_range(
            "Specified argument was out of the range of valid values. (Parameter 'orientation')");
}

}  // namespace

std::optional<std::string> CrossPromoInfo::AndroidInAppLinkUrl() const {
    if (Empty(AndroidPackage)) return std::nullopt;
    return "market://details?id=" + *AndroidPackage;
}

std::optional<std::string> CrossPromoInfo::GooglePlayStoreUrl() const {
    if (Empty(AndroidPackage)) return std::nullopt;
    return "https://play.google.com/store/apps/details?id=" + *AndroidPackage;
}

std::optional<std::string> CrossPromoInfo::ITunesStoreUrl() const {
    if (Empty(IosItunesId)) return std::nullopt;
    return "https://apps.apple.com/app/id" + *IosItunesId;
}

std::optional<std::string> CrossPromoInfo::StoreUrl() const {
    // A non-empty Url wins; the Google Play page is the fallback.
    if (!Empty(Url)) return Url;
    return GooglePlayStoreUrl();
}

std::optional<std::string> CrossPromoInfo::IconCacheFileName() const {
    return ChangeExtension(Id, "png");
}

std::optional<std::string> CrossPromoInfo::GetBannerCacheFileName(Orientation orientation) const {
    CheckOrientation(orientation);
    return ChangeExtension(
        Id, orientation == Orientation::Landscape ? "banner.landscape.png" : "banner.portrait.png");
}

std::optional<std::string> CrossPromoInfo::GetBannerUrl(Orientation orientation) const {
    CheckOrientation(orientation);
    const auto& wanted = orientation == Orientation::Landscape ? LandscapeBannerUrl : PortraitBannerUrl;
    const auto& other = orientation == Orientation::Landscape ? PortraitBannerUrl : LandscapeBannerUrl;
    // Only an unset address falls back to the other one: with just a portrait banner, landscape
    // gets that one too.
    return wanted ? wanted : other;
}

bool CrossPromoInfo::IsAppInstalled() const {
    // An app without a scheme counts as not installed, so it can still be featured.
    if (Empty(AppUrlScheme)) return false;
    return UrlScheme::UrlQuery::CanOpenUrl(*AppUrlScheme);
}

bool CrossPromoInfo::IsSafeId(std::string_view id) {
    // Single dots are allowed but not two in a row: "my.game-2" passes, "a..b" and "a/b" do not.
    if (id.empty() || id.find("..") != std::string_view::npos) return false;
    for (const char c : id) {
        if (!IsAsciiAlnum(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

bool CrossPromoInfo::IsSafePackageName(std::string_view packageName) {
    if (packageName.empty()) return false;
    for (const char c : packageName) {
        // Stricter than an Id: the hyphen is refused here.
        if (!IsAsciiAlnum(c) && c != '.' && c != '_') return false;
    }
    return true;
}

std::optional<std::string> CrossPromoInfo::ChangeExtension(const std::optional<std::string>& path,
                                                           std::string_view extension) {
    // Unset and empty stay distinct, and neither gains an extension, so no file is named just
    // ".png".
    if (!path) return std::nullopt;
    if (path->empty()) return path;
    std::string out = *path;
    const auto separator = out.find_last_of("/\\");
    const auto dot = out.find_last_of('.');
    // Only a dot after the last separator starts an extension: "icon.jpg" becomes "icon.png",
    // while "a.b/icon" keeps its folder and becomes "a.b/icon.png".
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) out.resize(dot);
    out += '.';
    out += extension;
    return out;
}

}  // namespace Zendrel::CrossPromo
