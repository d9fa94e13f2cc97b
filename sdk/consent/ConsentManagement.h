#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "sdk/consent/ConsentFormError.h"

namespace Zendrel::ConsentManagement {

// The start-up consent flow over the privacy-consent service: bring the stored consent up to date, show the
// form where it is required, and say once when ads may be requested. Stateless between calls (the service
// keeps the consent). Main thread.
class ConsentManagement {
  public:
    using DismissedCallback = std::function<void(const std::optional<ConsentFormError>&)>;
    using CanRequestAdsCallback = std::function<void()>;

    ConsentManagement() = delete;

    // The code of the error that ends a flow whose consent form threw instead of answering.
    static constexpr int32_t ThrownErrorCode = -1;

    // onDismissed gets the flow's error (nullopt without one) when the flow ends; onCanRequestAds runs at
    // most once a call: right away when stored consent already allows ads, else after onDismissed once the
    // form has granted it. Either may be empty. Errors are logged (ConsentFormException::LogFormError); a
    // form that throws ends the flow with an error of code ThrownErrorCode.
    static void UpdateConsent(bool tagForUnderAgeOfConsent, DismissedCallback onDismissed,
                              CanRequestAdsCallback onCanRequestAds);
    // Completes with the flow's error (nullopt without one); never faults because of a consent error.
    // Cancelling the token cancels the task at once (also when already cancelled), while the flow goes on.
    static engine::Task<std::optional<ConsentFormError>> UpdateConsentAsync(
        bool tagForUnderAgeOfConsent, CanRequestAdsCallback onCanRequestAds,
        engine::CancellationToken cancellationToken);
    // Errors of this form reach only the callback.
    static void ShowPrivacyOptionsForm(DismissedCallback onDismissed);
    static void ResetConsentData();
    static bool IsConsentFormAvailable();
};

}  // namespace Zendrel::ConsentManagement
