/*
 * Picks the way through the tracking step at start: show the explainer and wait for its button,
 * request at once if no explainer is assigned, or continue if no request is due.
 */
#include "game/ads/iOSATTController.h"

#include "engine/core/Log.h"

void iOSATTController::RegisterMethods(engine::MethodTable& m) {
    m.Add("OnClickNextButton", &iOSATTController::OnClickNextButton);
}

void iOSATTController::Start() {
    auto* att = _iosAtt.get();
    if (!att) {
        engine::Log::Info("IOSATTCONTROLLER: _iosAtt NAO EXISTE");
        return;
    }
    if (IosAppTrackingTransparencySetup::AppTrackingTransparency::ShouldRequestTrackingAuthorization()) {
        if (auto* prompt = _iosAttPrompt.get()) {
            prompt->SetActive(true);
            // The step now waits for OnClickNextButton, which makes the request.
            return;
        }
        // Without its explainer the step asks straight away rather than never.
        att->RequestTrackingAuthorization();
        return;
    }
    att->Continue();
}

void iOSATTController::OnClickNextButton() {
    if (auto* prompt = _iosAttPrompt.get()) prompt->SetActive(false);
    if (auto* att = _iosAtt.get()) att->RequestTrackingAuthorization();
}
