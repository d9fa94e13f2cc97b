#pragma once

#include <optional>

#include "engine/async/Event.h"
#include "engine/core/Behaviour.h"
#include "sdk/consent/ConsentFormError.h"

namespace Zendrel::ConsentManagement {

// The consent flow for scene bindings: a button or a scene's start runs it, and the events report back.
class ConsentFormBehaviour : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    bool UpdateConsentOnStart = false;
    bool TagForUnderAgeOfConsent = false;

    engine::Event<const std::optional<ConsentFormError>&> OnFormDismissed;
    engine::Event<> OnCanRequestAds;
    engine::Event<> OnConsentFormAvailable;
    engine::Event<> OnConsentFormUnavailable;

    void Start() override;

    void UpdateConsent();
    void UpdateConsent(bool tagForUnderAgeOfConsent);
    void ShowPrivacyOptionsForm();
    void ResetConsentData();
    void RefreshAvailability();
};

}  // namespace Zendrel::ConsentManagement
