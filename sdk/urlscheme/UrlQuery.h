#pragma once

#include <string>
#include <string_view>

namespace Zendrel::UrlScheme {

// Whether an installed app can open a URL: the cross-promotion data counts an app as installed when its
// registered scheme can be opened. Every call asks the native side anew; a bridge failure reaches the caller.
class UrlQuery {
  public:
    // False for blank text without asking; else the native answer for UrlScheme::EnsureUrl(text).
    static bool CanOpenUrl(std::string_view urlOrScheme);
    static bool CanOpenUrlAndroid(const std::string& url);
};

}  // namespace Zendrel::UrlScheme
