/*
 * Connects scene bindings to ConsentManagement and turns its callbacks into the component's
 * events. The callbacks hold a Ref and test it before use, so a late answer to a destroyed
 * component is dropped. Availability is queried afresh at start, on request and after an update
 * flow ends.
 */
#include "sdk/consent/ConsentFormBehaviour.h"

#include "engine/core/Ref.h"
#include "sdk/consent/ConsentManagement.h"

namespace Zendrel::ConsentManagement {

void ConsentFormBehaviour::RegisterMethods(engine::MethodTable& m) {
    // Bindings by name, as buttons in scene data call them.
    m.Add("UpdateConsent",
          static_cast<void (ConsentFormBehaviour::*)()>(&ConsentFormBehaviour::UpdateConsent));
    m.Add("ShowPrivacyOptionsForm", &ConsentFormBehaviour::ShowPrivacyOptionsForm);
    m.Add("ResetConsentData", &ConsentFormBehaviour::ResetConsentData);
    m.Add("RefreshAvailability", &ConsentFormBehaviour::RefreshAvailability);
}

void ConsentFormBehaviour::Start() {
    if (UpdateConsentOnStart) UpdateConsent(TagForUnderAgeOfConsent);
    // Does not wait for the update started above, so this may report the earlier availability; the
    // dismissal callback reports it again.
    RefreshAvailability();
}

void ConsentFormBehaviour::UpdateConsent() {
    UpdateConsent(TagForUnderAgeOfConsent);
}

void ConsentFormBehaviour::UpdateConsent(bool tagForUnderAgeOfConsent) {
    // The service may answer after this component is gone.
    engine::Ref<ConsentFormBehaviour> self(this);
    ConsentManagement::UpdateConsent(
        tagForUnderAgeOfConsent,
        [self](const std::optional<ConsentFormError>& error) {
            if (!self) return;
            self->OnFormDismissed.Invoke(error);
            // Tested a second time because a listener of OnFormDismissed may have destroyed the
            // component.
            if (self) self->RefreshAvailability();
        },
        [self] {
            if (self) self->OnCanRequestAds.Invoke();
        });
}

void ConsentFormBehaviour::ShowPrivacyOptionsForm() {
    engine::Ref<ConsentFormBehaviour> self(this);
    ConsentManagement::ShowPrivacyOptionsForm([self](const std::optional<ConsentFormError>& error) {
        if (self) self->OnFormDismissed.Invoke(error);
    });
}

void ConsentFormBehaviour::ResetConsentData() {
    // Raises no event; call RefreshAvailability afterwards to tell listeners the current
    // availability.
    ConsentManagement::ResetConsentData();
}

void ConsentFormBehaviour::RefreshAvailability() {
    if (ConsentManagement::IsConsentFormAvailable()) {
        OnConsentFormAvailable.Invoke();
    } else {
        OnConsentFormUnavailable.Invoke();
    }
}

}  // namespace Zendrel::ConsentManagement
