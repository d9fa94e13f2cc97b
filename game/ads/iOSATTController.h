#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/consent/AppTrackingTransparency.h"

// The boot scene's tracking-permission step: where the platform asks, an explainer panel of ours comes first
// and its next button starts the request; elsewhere (Android) the step completes at once.
class iOSATTController : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<IosAppTrackingTransparencySetup::AppTrackingTransparency> _iosAtt;
    engine::Ref<engine::GameObject> _iosAttPrompt;

    void Start() override;
    // Bound to the explainer's next button.
    void OnClickNextButton();
};
