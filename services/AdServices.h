#pragma once

#include <memory>

#include "services/IBillboardAdsService.h"
#include "services/ICrossPromoNative.h"
#include "services/IMediationAdsService.h"
#include "services/INativeDisplayAdsService.h"
#include "services/IUrlSchemeNative.h"

namespace services {

// The composition root of the ad SDKs and the cross-promotion helpers, as Services is for the others: each is
// the simulation of the current services configuration unless something else was installed; the first use
// makes it. Tests install their own and call Reset between cases (Services::Reset resets this too). Safe from
// any thread.
class AdServices {
  public:
    static std::shared_ptr<IMediationAdsService> Mediation();
    static std::shared_ptr<IUrlSchemeNative> UrlScheme();
    static std::shared_ptr<ICrossPromoNative> CrossPromoNative();
    static std::shared_ptr<IBillboardAdsService> Billboard();
    static std::shared_ptr<INativeDisplayAdsService> NativeDisplay();

    // nullptr goes back to the configured simulation at the next use.
    static void SetMediation(std::shared_ptr<IMediationAdsService> service);
    static void SetUrlScheme(std::shared_ptr<IUrlSchemeNative> service);
    static void SetCrossPromoNative(std::shared_ptr<ICrossPromoNative> service);
    static void SetBillboard(std::shared_ptr<IBillboardAdsService> service);
    static void SetNativeDisplay(std::shared_ptr<INativeDisplayAdsService> service);

    static void InstallSimulations();
    static void Reset();
};

}  // namespace services
