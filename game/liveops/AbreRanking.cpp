/*
 * Shows or hides the ranking button by remote config and handles its tap. Start asks for a
 * callback once the config is initialized, and that callback sets the visibility; OnDestroy
 * withdraws the request. Both flags fall back to false, so with no value the button hides and a
 * tap would open the prompt.
 */
#include "game/liveops/AbreRanking.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/PromptUI.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/IInitializableExtensions.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

bool RemoteBool(const char* key, bool fallback) {
    return Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetBool(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance(), key, fallback);
}

}  // namespace

void AbreRanking::Start() {
    _onRemoteConfig = Zendrel::Core::IInitializableExtensions::RunOnInitialized(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance(), [self = engine::Ref<AbreRanking>(this)] {
            // The Ref is checked when the callback runs, as the button may be gone by then.
            if (auto* button = self.get()) button->UpdateRankingButtonActive();
        });
}

void AbreRanking::OnDestroy() {
    if (_onRemoteConfig) {
        Zendrel::Core::IInitializableExtensions::UnregisterRunOnInitialized(
            Zendrel::RemoteConfig::RemoteConfigManager::Instance(), _onRemoteConfig);
    }
}

void AbreRanking::UpdateRankingButtonActive() {
    gameObject().SetActive(RemoteBool("show_ranking_button", false));
}

void AbreRanking::Abre() {
    if (RemoteBool("is_ranking_coming_soon", false)) {
        if (auto* tooltip = _comingSoonTooltip.get()) tooltip->Popup();
        return;
    }
    if (auto* stack = PromptUI::Instance.get()) stack->Open(kPrompt);
    if (_openedRankingThisSession) return;
    // Set before logging, so a call that throws is not repeated at the next opening. A tap
    // answered by the tooltip returns earlier and leaves it unset.
    _openedRankingThisSession = true;
    using Zendrel::Analytics::AnalyticsManager;
    try {
        AnalyticsManager::Instance().LogEvent("ranking_show");
    } catch (const std::exception& e) {
        // A manager not ready yet has handed the event to its loggers already.
        engine::Log::Info(std::string("AbreRanking: ranking_show: ") + e.what());
    }
}
