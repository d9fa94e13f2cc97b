/*
 * Turns a promo record into at most one successful launch request. A true result from the package
 * route ends the attempt, while a false one, whether the package is missing, malformed or declined
 * by the native opener, leads on to the record's StoreUrl. That address has to pass
 * IsOpenableStoreUrl before UrlOpener receives it.
 */
#include "sdk/crosspromo/CrossPromoOpener.h"

#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/text/StringUtil.h"
#include "services/AdServices.h"

namespace Zendrel::CrossPromo {

bool CrossPromoOpener::IsOpenableStoreUrl(std::string_view url) {
    constexpr std::string_view market = "market://details?id=";
    if (engine::StartsWith(url, market)) return CrossPromoInfo::IsSafePackageName(url.substr(market.size()));
    const bool web =
        engine::StartsWithIgnoreCase(url, "https://") || engine::StartsWithIgnoreCase(url, "http://");
    if (!web || url.size() > 2048) return false;
    for (const char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // fall under the 0x20 limit.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    const auto host = url.find("://") + 3;
    return host < url.size() && url[host] != '/';
}

bool CrossPromoOpener::OpenCrossPromo(const CrossPromoInfo* info) {
    if (!info) return false;
    if (OpenCrossPromoAndroid(*info)) return true;
    const auto url = info->StoreUrl();
    if (!url || url->empty()) return false;
    if (!IsOpenableStoreUrl(*url)) {
        engine::Log::Warning("[CrossPromo] Refusing to open the store address \"" +
                             engine::Excerpt(*url, 120) + "\"");
        return false;
    }
    engine::UrlOpener::Open(*url);
    return true;
}

bool CrossPromoOpener::OpenCrossPromoAndroid(const CrossPromoInfo& info) {
    if (!info.AndroidPackage || info.AndroidPackage->empty()) return false;
    if (!CrossPromoInfo::IsSafePackageName(*info.AndroidPackage)) {
        engine::Log::Warning("[CrossPromo] Not a package name: \"" +
                             engine::Excerpt(*info.AndroidPackage, 80) + "\"");
        return false;
    }
    return services::AdServices::CrossPromoNative()->Open(*info.AndroidPackage);
}

void CrossPromoOpener::ShowOverlay(const CrossPromoInfo&) {}

void CrossPromoOpener::DismissOverlay() {}

}  // namespace Zendrel::CrossPromo
