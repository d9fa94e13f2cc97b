/*
 * Searches for a rewarded video on the player's behalf. Setup stores the placement and the two
 * callbacks, Abrir registers the panel with ControlaAds and starts Poll, and Poll ends in a video
 * or in the Failed state. A failed panel stays open until Fechar. The bridge also calls Fechar
 * when a video closes or fails to show.
 */
#include "game/ads/BuscaAd.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/ads/ControlaAds.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

namespace {

// Remote values are whole milliseconds, so 500 becomes 0.5 s. Without a config manager the default
// stands.
float RemoteSegundos(const char* chave, int32_t padraoMs) {
    using Zendrel::RemoteConfig::RemoteConfigManager;
    int32_t ms = padraoMs;
    if (RemoteConfigManager::InstanceExists())
        ms = Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetInt(RemoteConfigManager::Instance(),
                                                                            chave, padraoMs);
    return static_cast<float>(ms) / 1000.0f;
}

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

}  // namespace

void BuscaAd::Setup(const std::string& placement, std::function<void()> mostrarAd,
                    std::function<void()> fechar) {
    currentPlacement = placement;
    aoMostrarAd = std::move(mostrarAd);
    aoFechar = std::move(fechar);
}

void BuscaAd::Abrir() {
    gameObject().SetActive(true);
    auto* ads = ControlaAds::Instance.get();
    if (!ads) {
        // No bridge to ask: nothing can ever be found.
        StopPolling();
        SetState(State::Failed);
        return;
    }
    ads->controleBuscaAd = this;
    SetState(State::Searching);
    // Reopening drops a search still running, so two polls never race to show a video.
    StopPolling();
    pollingCoroutine = StartCoroutine(Poll());
}

void BuscaAd::Fechar() {
    StopPolling();
    if (aoFechar) aoFechar();
}

void BuscaAd::StopPolling() {
    if (pollingCoroutine) StopCoroutine(pollingCoroutine);
    pollingCoroutine = {};
}

void BuscaAd::SetState(State state) {
    currentState = state;
    const char* chave = nullptr;
    switch (state) {
        case State::Searching:
            chave = "searching";
            Mostra(animacao, true);
            Mostra(imagemFalhou, false);
            break;
        // The pictures are left as Searching set them: the animation goes on and only the message
        // changes.
        case State::Slow:
            chave = "ad_search_slow";
            break;
        case State::Failed:
            chave = "ad_search_failed";
            Mostra(animacao, false);
            Mostra(imagemFalhou, true);
            break;
    }
    if (auto* l = labelMensagem.get()) l->setText(engine::Localization::Get(chave));
}

engine::Coroutine BuscaAd::Poll() {
    float intervalo = RemoteSegundos("rewarded_ad_search_poll_interval_ms", kIntervaloPadraoMs);
    const float lento = RemoteSegundos("rewarded_ad_search_slow_threshold_ms", kLentoPadraoMs);
    const float limite = RemoteSegundos("rewarded_ad_search_timeout_ms", kLimitePadraoMs);
    if (!(intervalo > 0.0f)) {
        // The wait would never grow and the panel would never give up.
        engine::Log::Warning("BUSCAAD: rewarded_ad_search_poll_interval_ms " +
                             std::to_string(intervalo * 1000.0f) + " is not positive, using " +
                             std::to_string(kIntervaloPadraoMs));
        intervalo = kIntervaloPadraoMs / 1000.0f;
    }
    // Adds up the waits instead of reading a clock. With the defaults (0.5 s, 6 s, 15 s) the 12th
    // check switches to Slow and the 30th is the last. Availability is tested before the limit, so
    // a video found on that 30th check is still shown. A limit of 0 or less fails without a single
    // check.
    float decorrido = 0.0f;
    while (true) {
        if (decorrido >= limite) {
            pollingCoroutine = {};
            SetState(State::Failed);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{intervalo};
        decorrido += intervalo;
        auto* ads = ControlaAds::Instance.get();
        if (!ads) {
            pollingCoroutine = {};
            SetState(State::Failed);
            co_return;
        }
        if (ads->RewardedAdDisponivel(false)) {
            // The handle is cleared first, so a StopPolling reached from the callback or from
            // MostraAd does not stop the coroutine that is running it. The callback must precede
            // MostraAd because it sets the bridge's request flag.
            pollingCoroutine = {};
            if (aoMostrarAd) aoMostrarAd();
            if (auto* a = ControlaAds::Instance.get()) a->MostraAd(currentPlacement);
            co_return;
        }
        if (currentState == State::Searching && decorrido >= lento) SetState(State::Slow);
    }
}
