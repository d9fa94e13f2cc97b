/*
 * Turns away blank text, completes the rest to a URL, and returns the answer of the URL scheme
 * service that AdServices currently supplies.
 */
#include "sdk/urlscheme/UrlQuery.h"

#include "engine/text/StringUtil.h"
#include "sdk/urlscheme/UrlScheme.h"
#include "services/AdServices.h"

namespace Zendrel::UrlScheme {

bool UrlQuery::CanOpenUrl(std::string_view urlOrScheme) {
    if (engine::Trim(urlOrScheme).empty()) return false;
    return CanOpenUrlAndroid(UrlScheme::EnsureUrl(urlOrScheme));
}

bool UrlQuery::CanOpenUrlAndroid(const std::string& url) {
    return services::AdServices::UrlScheme()->CanOpenUrl(url);
}

}  // namespace Zendrel::UrlScheme
