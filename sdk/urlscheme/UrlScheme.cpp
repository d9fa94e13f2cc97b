/*
 * Supplies the scheme pattern and completes bare schemes; EnsureUrl does not consult the pattern.
 */
#include "sdk/urlscheme/UrlScheme.h"

namespace Zendrel::UrlScheme {

const std::regex& UrlScheme::SchemePattern() {
    static const std::regex pattern("[a-zA-Z][-+.a-zA-Z0-9]*");
    return pattern;
}

std::string UrlScheme::EnsureUrl(std::string_view urlOrScheme) {
    std::string url(urlOrScheme);
    if (url.find(':') == std::string::npos) url += ':';
    return url;
}

}  // namespace Zendrel::UrlScheme
