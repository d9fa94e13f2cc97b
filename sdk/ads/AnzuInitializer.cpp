/*
 * Starts the billboard SDK once per request flag, giving it a main component first if it has none;
 * a core already past its initial state is left alone.
 */
#include "sdk/ads/AnzuInitializer.h"

#include "engine/core/Application.h"
#include "sdk/ads/AdsManager.h"
#include "services/AdServices.h"

namespace Zendrel::Ads {

void AnzuInitializer::Initialize() {
    auto sdk = services::AdServices::Billboard();
    if (_initializationRequested || !sdk->IsCoreInInitialState()) return;
    if (!sdk->HasMainComponent()) {
        // On the ads manager's object, which survives scene loads.
        if (auto* manager = AdsManager::Instance()) sdk->AddMainComponent(manager->gameObject());
    }
    // Set before Start, so a call arriving while Start runs returns at the check above.
    _initializationRequested = true;
    sdk->Start();
}

void AnzuInitializer::Reset() {
    _initializationRequested = false;
}

void AnzuInitializer::RegisterLoadHooks() {
    engine::Application::RunOnLoad(engine::LoadPhase::SubsystemRegistration, &AnzuInitializer::Reset);
}

}  // namespace Zendrel::Ads
