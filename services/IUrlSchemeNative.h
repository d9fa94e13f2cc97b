#pragma once

#include <string>

namespace services {

// The SDK's native URL-scheme helper, the Java class "io.zendrel.urlscheme.UrlSchemeAndroid" reached through
// the Java bridge: whether some installed app handles a URL. Main thread; a bridge failure throws.
class IUrlSchemeNative {
  public:
    virtual ~IUrlSchemeNative() = default;
    // "canOpenUrl" with the current activity and the URL.
    virtual bool CanOpenUrl(const std::string& url) = 0;
};

}  // namespace services
