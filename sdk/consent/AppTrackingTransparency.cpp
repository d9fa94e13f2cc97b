/*
 * Runs the tracking-permission step as a coroutine that ends by raising
 * OnTrackingRequestCompleted. Start or a call by name begins it, and Continue raises the same
 * event directly.
 */
#include "sdk/consent/AppTrackingTransparency.h"

#include "engine/core/Application.h"

namespace IosAppTrackingTransparencySetup {

void AppTrackingTransparency::RegisterMethods(engine::MethodTable& m) {
    // The strings are the lookup names, so a method can be renamed in C++ as long as its string
    // stays.
    m.Add("RequestTrackingAuthorization", &AppTrackingTransparency::RequestTrackingAuthorization);
    m.Add("Continue", &AppTrackingTransparency::Continue);
}

bool AppTrackingTransparency::ShouldRequestTrackingAuthorization() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

void AppTrackingTransparency::Start() {
    // With the flag off, nothing happens until RequestTrackingAuthorization or Continue is called.
    if (_initializeOnStart) RequestTrackingAuthorization();
}

void AppTrackingTransparency::RequestTrackingAuthorization() {
    StartCoroutine(RequestTrackingAuthorizationRoutine());
}

void AppTrackingTransparency::Continue() {
    OnTrackingRequestCompleted.Invoke();
}

engine::Coroutine AppTrackingTransparency::RequestTrackingAuthorizationRoutine() {
    if (ShouldRequestTrackingAuthorization()) {
        // The platform's prompt is not part of this build: it stands for one frame, answered at once.
        co_await engine::WaitForFrame{};
    }
    OnTrackingRequestCompleted.Invoke();
}

}  // namespace IosAppTrackingTransparencySetup
