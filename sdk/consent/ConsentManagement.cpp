#include "sdk/consent/ConsentManagement.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "sdk/consent/ConsentFormException.h"
#include "services/PlayerServices.h"

namespace Zendrel::ConsentManagement {
namespace {

// What one UpdateConsent call keeps until the service's last callback.
struct UpdateCall {
    std::shared_ptr<services::IConsentService> service;
    ConsentManagement::DismissedCallback onDismissed;
    ConsentManagement::CanRequestAdsCallback onCanRequestAds;
    bool calledRequestAdsCallback = false;

    // Consent given in an earlier launch may allow ads before the update even answers; the callback still
    // runs only once a call.
    void CheckCanRequestAds() {
        if (calledRequestAdsCallback || !service->CanRequestAds()) return;
        calledRequestAdsCallback = true;
        if (onCanRequestAds) onCanRequestAds();
    }
    void Dismissed(const std::optional<ConsentFormError>& error) {
        if (onDismissed) onDismissed(error);
        CheckCanRequestAds();
    }
    void Failed(const ConsentFormError& error) {
        ConsentFormException::LogFormError(error);
        Dismissed(error);
    }
};

// A service that throws from inside its own callback would leave the flow without an end: its exception
// ends the flow as an error instead.
ConsentFormError ThrownError(const std::exception& e) {
    return ConsentFormError(ConsentManagement::ThrownErrorCode, e.what());
}

}  // namespace

void ConsentManagement::UpdateConsent(bool tagForUnderAgeOfConsent, DismissedCallback onDismissed,
                                      CanRequestAdsCallback onCanRequestAds) {
    auto call = std::make_shared<UpdateCall>();
    call->service = services::PlayerServices::Consent();
    call->onDismissed = std::move(onDismissed);
    call->onCanRequestAds = std::move(onCanRequestAds);

    services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = tagForUnderAgeOfConsent;
    call->service->RequestConsentInfoUpdate(
        parameters, [call](const std::optional<services::ConsentServiceError>& updateError) {
            if (updateError) {
                call->Failed(*ConsentFormError::From(updateError));
                return;
            }
            try {
                call->service->LoadAndShowConsentFormIfRequired(
                    [call](const std::optional<services::ConsentServiceError>& formError) {
                        if (formError) {
                            call->Failed(*ConsentFormError::From(formError));
                        } else {
                            call->Dismissed(std::nullopt);
                        }
                    });
            } catch (const std::exception& e) {
                call->Failed(ThrownError(e));
            }
        });
    call->CheckCanRequestAds();
}

engine::Task<std::optional<ConsentFormError>> ConsentManagement::UpdateConsentAsync(
    bool tagForUnderAgeOfConsent, CanRequestAdsCallback onCanRequestAds,
    engine::CancellationToken cancellationToken) {
    engine::TaskCompletionSource<std::optional<ConsentFormError>> completion;
    UpdateConsent(
        tagForUnderAgeOfConsent,
        [completion](const std::optional<ConsentFormError>& error) { completion.TrySetResult(error); },
        std::move(onCanRequestAds));
    // After the flow has started: an already cancelled token ends the task at once, the flow goes on.
    auto registration = cancellationToken.Register([completion] { completion.TrySetCanceled(); });
    // A named task: the awaited expression holds no temporaries while the frame is suspended.
    engine::Task<std::optional<ConsentFormError>> answer = completion.Task();
    co_return co_await answer;
}

void ConsentManagement::ShowPrivacyOptionsForm(DismissedCallback onDismissed) {
    services::PlayerServices::Consent()->ShowPrivacyOptionsForm(
        [onDismissed = std::move(onDismissed)](const std::optional<services::ConsentServiceError>& error) {
            if (onDismissed) onDismissed(ConsentFormError::From(error));
        });
}

void ConsentManagement::ResetConsentData() {
    services::PlayerServices::Consent()->ResetConsentInformation();
}

bool ConsentManagement::IsConsentFormAvailable() {
    return services::PlayerServices::Consent()->IsConsentFormAvailable();
}

}  // namespace Zendrel::ConsentManagement
