#pragma once

#include <string>

namespace services {

// The SDK's native cross-promotion opener, the Java class "io.zendrel.crosspromo.CrossPromoAndroid" reached
// through the Java bridge: opens a promoted app its own way. Main thread; a bridge failure throws.
class ICrossPromoNative {
  public:
    virtual ~ICrossPromoNative() = default;
    // "open" with the current activity and the package name: true when it handled the opening.
    virtual bool Open(const std::string& packageName) = 0;
};

}  // namespace services
