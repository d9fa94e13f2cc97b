#pragma once

#include <memory>

#include "services/IMediationAdsService.h"

namespace services {

// The composition root of the ad SDKs, as Services is for the others: the mediation ad SDK is the
// simulation of the current services configuration unless something else was installed; the first use makes
// it. Tests install their own and call Reset between cases (Services::Reset resets this too). Safe from any
// thread.
class AdServices {
  public:
    static std::shared_ptr<IMediationAdsService> Mediation();
    // nullptr goes back to the configured simulation at the next use.
    static void SetMediation(std::shared_ptr<IMediationAdsService> service);

    static void InstallSimulations();
    static void Reset();
};

}  // namespace services
