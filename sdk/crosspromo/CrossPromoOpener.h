#pragma once

#include <string_view>

#include "sdk/crosspromo/CrossPromoInfo.h"

namespace Zendrel::CrossPromo {

// Opens a promoted app: the native opener first, else its store address with the platform's URL handler.
// Addresses come from remote data, so only web pages (http, https) and the Android store's
// "market://details?id=<package>" leave the game, and a package name is only letters, digits, "." and "_".
class CrossPromoOpener {
  public:
    // False for no record or nothing to open. A failure of the native opener propagates.
    static bool OpenCrossPromo(const CrossPromoInfo* info);
    static bool OpenCrossPromoAndroid(const CrossPromoInfo& info);
    // Nothing on Android.
    static void ShowOverlay(const CrossPromoInfo& appInfo);
    static void DismissOverlay();

    static bool IsOpenableStoreUrl(std::string_view url);
};

}  // namespace Zendrel::CrossPromo
