#pragma once

#include "engine/async/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace IosAppTrackingTransparencySetup {

// The boot scene's tracking-permission request. Where the platform has no such prompt (Android) the request
// completes at once, in the frame that starts it; either way it ends by raising OnTrackingRequestCompleted.
class AppTrackingTransparency : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Event<> OnTrackingRequestCompleted;
    // Start the request when the component starts.
    bool _initializeOnStart = true;

    // Only the other mobile platform asks; never Android.
    static bool ShouldRequestTrackingAuthorization();
    static bool IosAppTrackingTransparencySetup_iOSAppOnMac() { return false; }

    void Start() override;
    void RequestTrackingAuthorization();
    // Completes the step now, without asking.
    void Continue();

  private:
    engine::Coroutine RequestTrackingAuthorizationRoutine();
};

}  // namespace IosAppTrackingTransparencySetup
