/*
 * Acts as the single bridge between the game's screens and the ads manager. A requester raises its
 * flag (normal, reviver, booster, bau or achiev) and then calls MostraAd. The reward callback
 * marks the flagged requesters as paid, and the close handler waits a frame before handing out
 * what was earned and clearing the flags; a failed show clears them without a reward. The bridge
 * also gates interstitials, counts opened videos in an hourly window kept in the save, and fills
 * the hooks through which the run screens reach it.
 */
#include "game/ads/ControlaAds.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/DateTime.h"
#include "game/ads/AdBooster.h"
#include "game/ads/AdGP.h"
#include "game/ads/BuscaAd.h"
#include "game/ads/ControlaTelaAdsBau.h"
#include "game/ads/ServicosDeAds.h"
#include "game/ads/SorteiaAdBooster.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SaveGame.h"
#include "game/runscreens/BotoesCompra.h"
#include "game/runscreens/Continua.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoGP.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/remoteconfig/IRemoteConfigProviderExtensions.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"

engine::Ref<ControlaAds> ControlaAds::Instance;

namespace {

using Zendrel::Ads::AdsManager;

// One step of a handler: a failing screen is logged and the next screen is still settled, and nothing
// escapes into the ads manager, inside whose close handler the reward runs.
template <typename F>
void Passo(const char* nome, F&& passo) {
    // A return inside a step's lambda leaves that step alone, which is why the handlers can give
    // up on one screen and still reach the next.
    try {
        passo();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("CONTROLAADS: ") + nome + " COM PROBLEMA " + e.what());
    } catch (...) {
        engine::Log::Warning(std::string("CONTROLAADS: ") + nome + " COM PROBLEMA");
    }
}

int32_t RemoteInt(const char* chave, int32_t padrao) {
    if (!Zendrel::RemoteConfig::RemoteConfigManager::InstanceExists()) return padrao;
    return Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetInt(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance(), chave, padrao);
}

// Instance() creates the manager when there is none, so OnDestroy asks InstanceExists before
// calling this.
AdsManager* Manager() {
    return AdsManager::Instance();
}

void Esconde(const engine::Ref<engine::GameObject>& go) {
    if (auto* g = go.get()) g->SetActive(false);
}

}  // namespace

void ControlaAds::RegisterMethods(engine::MethodTable& m) {
    // The string must stay equal to the one Start gives InvokeRepeating.
    m.Add("Cronometro", &ControlaAds::Cronometro);
}

void ControlaAds::Awake() {
    // A second bridge, as when its scene is loaded again, removes itself and leaves the first in
    // charge. Start and OnDestroy repeat the identity test so that the duplicate neither ticks nor
    // clears the shared state.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    RegistraServicos();
}

void ControlaAds::Start() {
    if (Instance.get() != this) return;
    // The saved window is read before the tick starts, so the first tick counts on from the
    // restored value.
    Passo("tempoAds", [&] { IniciaJanela(); });
    InvokeRepeating("Cronometro", 1.0f, 1.0f);
    // The first read of the manager creates it, and with it the mediation SDK.
    auto* manager = Manager();
    if (!manager) return;
    // These handlers capture a bare this, so OnDestroy has to unsubscribe them before the object
    // goes; _inscrito records that there is something to undo.
    _aberto = manager->OnRewardedAdOpenedEvent.Subscribe([this] { AoAbrirVideo(); });
    _fechado = manager->OnRewardedAdClosedEvent.Subscribe([this] { AoFecharVideo(); });
    _falhou = manager->OnRewardedAdShowFailedEvent.Subscribe([this] { AoFalharVideo(); });
    _inscrito = true;
}

void ControlaAds::OnDestroy() {
    if (_inscrito && AdsManager::InstanceExists()) {
        auto* manager = Manager();
        manager->OnRewardedAdOpenedEvent.Unsubscribe(_aberto);
        manager->OnRewardedAdClosedEvent.Unsubscribe(_fechado);
        manager->OnRewardedAdShowFailedEvent.Unsubscribe(_falhou);
    }
    _inscrito = false;
    if (Instance.get() != this) return;
    Instance.reset();
    // Empties just the hooks this bridge filled, leaving those that were already set by others.
    for (auto& limpa : std::exchange(_limpaServicos, {}))
        limpa();
}

namespace {

// Fills a hook that is empty and remembers it; a hook already filled (a test's stand-in) stays as it is.
template <typename Hook, typename F>
void Preenche(Hook& hook, F&& f, std::vector<std::function<void()>>& limpar) {
    if (hook) return;
    hook = std::forward<F>(f);
    // The hook is captured by reference and must outlive this list.
    limpar.push_back([&hook] { hook = nullptr; });
}

}  // namespace

void ControlaAds::RegistraServicos() {
    // The settlement and the run screens reach the bridge through their hooks; each looks the bridge up
    // afresh, so a hook outliving it does nothing.
    Preenche(
        ServicosDoRetorno::registraControle,
        [](RetornoGameplay* r) {
            if (auto* a = Instance.get()) a->controle = r;
        },
        _limpaServicos);
    Preenche(
        ServicosDoRetorno::rewardedAdDisponivel,
        [](bool comLog) {
            auto* a = Instance.get();
            return a && a->RewardedAdDisponivel(comLog);
        },
        _limpaServicos);
    Preenche(
        ServicosDoRetorno::rewardedAdBuscaLigada, [] { return RewardedAdBuscaLigada(); }, _limpaServicos);
    Preenche(
        ServicosDoRetorno::showInterstitial,
        [](const std::string& p) {
            if (auto* a = Instance.get()) a->ShowInterstitial(p);
        },
        _limpaServicos);
    Preenche(
        ServicosDoRetorno::mostraAd,
        [](const std::string& p) {
            if (auto* a = Instance.get()) {
                // This flag sends the reward to the settlement screen's VideoPago; a video shown
                // without it would pay that screen nothing.
                a->normal = true;
                a->MostraAd(p);
            }
        },
        _limpaServicos);
    Preenche(
        ServicosDoGP::permiteInterstitial, [] { ShouldShowInterstitial = true; }, _limpaServicos);
}

// ---- Requests ---------------------------------------------------------------------------------------------

bool ControlaAds::RewardedAdBuscaLigada() {
    if (!Zendrel::RemoteConfig::RemoteConfigManager::InstanceExists()) return false;
    return Zendrel::RemoteConfig::IRemoteConfigProviderExtensions::GetBool(
        Zendrel::RemoteConfig::RemoteConfigManager::Instance(), "rewarded_ad_search_enabled", false);
}

bool ControlaAds::RewardedAdDisponivel(bool logRequest) const {
    auto* manager = Manager();
    if (!manager) return false;
    // The two queries differ: the buttons pass true when the player taps, while the visibility
    // checks and the search's polling pass false.
    return logRequest ? manager->CanShowRewardedAd() : manager->RewardedAdOrFallbackAvailable();
}

void ControlaAds::MostraAd(const std::string& placement) {
    auto* manager = Manager();
    if (!manager) return;
    // A second request while a video is on screen would take the showing video's reward for itself.
    if (manager->IsAdBeingDisplayed()) {
        engine::Log::Warning("CONTROLAADS: MostraAd " + placement +
                             " COM PROBLEMA a video is already showing");
        return;
    }
    manager->ShowRewardedAd(
        [self = engine::Ref<ControlaAds>(this)] {
            if (auto* s = self.get()) s->AoReceberPremio();
        },
        placement, false);
}

void ControlaAds::ShowInterstitial(const std::string& placement) {
    auto& save = SaveGame::Instance();
    // A missing "tutorial" reads as 0 and blocks the interstitial; 60 is the first value that
    // passes. The two remote minimums default to 0, which lets any non-negative count through.
    if (!ShouldShowInterstitial || save.Load<int32_t>("tutorial", 0) < 60) return;
    if (PlayerData::DefeatedBosses() < RemoteInt("bosses_before_interstitial", 0)) return;
    if (save.Load<int32_t>("qtdJogadas", 0) < RemoteInt("matches_before_interstitial", 0)) return;
    auto* manager = Manager();
    // The grant is spent only if the manager reports success, so a refused request can be tried
    // again at the next opportunity.
    if (manager && manager->ShowInterstitialAd(placement)) ShouldShowInterstitial = false;
}

// ---- The manager's events ---------------------------------------------------------------------------------

void ControlaAds::AoAbrirVideo() {
    Passo("limiteAds", [&] {
        // Counts openings, not rewards: a video abandoned halfway still adds one.
        ++limite;
        SaveGame::Instance().Save<int32_t>("limiteAds", limite);
    });
    ShouldShowInterstitial = false;
    Passo("reviver", [&] {
        auto* gui = ControlaGUIGP::Instance.get();
        // Set at opening, so the revive video counts as used even before it is known whether it
        // will pay.
        if (controleGP && reviver && gui) gui->jaViuAdGP = true;
    });
}

// Mostly takes notes: apart from VideoPago, which runs at once, it sets a "viu" mark that
// AcertoDoFechamento reads after the close. The request flags stay up because the settlement still
// needs them.
void ControlaAds::AoReceberPremio() {
    engine::Log::Info("Giving reward to player");
    Passo("normal", [&] {
        auto* r = controle.get();
        if (r && normal) r->VideoPago();
    });
    Passo("reviver", [&] {
        if (auto* gp = controleGP.get(); gp && reviver) gp->viuAd = true;
    });
    Passo("booster", [&] {
        if (auto* b = controleBooster.get(); b && booster) b->viuAd = true;
    });
    Passo("bau", [&] {
        if (bool* v = ServicosDeAds::BauViuAd(); v && bau) *v = true;
    });
    Passo("achiev", [&] {
        if (bool* v = ServicosDeAds::AchievViuAd(); v && achiev) *v = true;
    });
}

void ControlaAds::FechaBusca() {
    Passo("buscaAd", [&] {
        // The reference is taken out before Fechar runs, so a close that leads back here finds
        // nothing to close again.
        auto busca = std::exchange(controleBuscaAd, {});
        if (auto* b = busca.get()) b->Fechar();
    });
}

void ControlaAds::AoFecharVideo() {
    FechaBusca();
    StartCoroutine(Acerto());
}

engine::Coroutine ControlaAds::Acerto() {
    // The manager pays after raising the closed event in this same frame: the flags are read a frame later.
    co_await engine::WaitForFrame{};
    AcertoDoFechamento();
}

// Settles each request by lowering its flag and taking its paid mark with an exchange, so a
// repeated call finds nothing left to pay.
void ControlaAds::AcertoDoFechamento() {
    Passo("normal", [&] {
        // Nothing to hand out here: VideoPago already ran when the reward came.
        if (controle && normal) normal = false;
    });
    Passo("reviver", [&] {
        auto* gp = controleGP.get();
        if (!gp || !reviver) return;
        reviver = false;
        auto* gui = ControlaGUIGP::Instance.get();
        const bool viu = std::exchange(gp->viuAd, false);
        if (viu) {
            if (gui) gui->CancelaTimers(false);
            if (auto* c = Continua::Instance.get()) c->ContinuarAd();
        } else if (gui) {
            gui->CancelaTimers(false);
            gui->TiraContinueAd();
        }
        // Applies whether or not the video paid: after a closed revive video the button goes away.
        if (gui) {
            gui->jaViuAdGP = true;
            Esconde(gui->botaoAd);
        }
    });
    Passo("booster", [&] {
        auto* b = controleBooster.get();
        if (!b || !booster) return;
        booster = false;
        const bool viu = std::exchange(b->viuAd, false);
        auto* sorteia = SorteiaAdBooster::Instance.get();
        if (!sorteia) return;
        if (viu) {
            const char* chave = nullptr;
            BotoesCompra* botao = nullptr;
            // The numbers are those of AdBooster::QualBooster. The kind travels separately from
            // the button because the registered button may not be the one that was tapped.
            switch (qualBooster) {
                case 1:
                    chave = "qtdBoosterUltra";
                    botao = sorteia->selecionaUltra.get();
                    break;
                case 2:
                    chave = "qtdBoosterTiro";
                    botao = sorteia->selecionaTiro.get();
                    break;
                case 3:
                    chave = "qtdBoosterDunveld";
                    botao = sorteia->selecionaVarsk.get();
                    break;
                default:
                    break;
            }
            if (chave) {
                auto& save = SaveGame::Instance();
                // Adding in 64 bits avoids overflow: a stock of 2147483647 becomes 2147483648 and
                // is capped back to 2147483647. A missing key counts from kEstoqueInicial.
                const int64_t novo = int64_t{save.Load<int32_t>(chave, BotoesCompra::kEstoqueInicial)} + 1;
                save.Save<int32_t>(chave, static_cast<int32_t>(std::min<int64_t>(novo, INT32_MAX)));
                if (botao) {
                    botao->Atualiza();
                    botao->Seleciona();
                }
            }
        }
        // Reached for an unpaid video too, so the offer ends either way.
        sorteia->EscondeBotoes();
    });
    Passo("bau", [&] {
        if (!bau) return;
        bau = false;
        bool* v = ServicosDeAds::BauViuAd();
        if (!v) return;
        const bool viu = std::exchange(*v, false);
        // The mark is consumed even when the chest screen is gone, so it cannot pay for a later
        // video.
        if (auto* escada = ControlaTelaAdsBau::Instance.get(); viu && escada) escada->Evolui();
    });
    Passo("achiev", [&] {
        if (!achiev) return;
        achiev = false;
        bool* v = ServicosDeAds::AchievViuAd();
        if (!v) return;
        const bool viu = std::exchange(*v, false);
        // qualAchiev tells the hook which achievement the video was for; with the hook empty the
        // mark is still consumed.
        if (viu && ServicosDeAds::criaNovoAchiev) ServicosDeAds::criaNovoAchiev(qualAchiev);
    });
    ZeraNaoViuAd();
}

void ControlaAds::AoFalharVideo() {
    // No frame is waited here, unlike after a close, because a video that failed to show has no
    // payment to wait for. Paid marks are lowered along with the flags, so nothing carries over to
    // the next request.
    FechaBusca();
    Passo("normal", [&] {
        auto* r = controle.get();
        if (!r || !normal) return;
        normal = false;
        r->FechaReward();
    });
    Passo("reviver", [&] {
        auto* gp = controleGP.get();
        if (!gp || !reviver) return;
        reviver = false;
        gp->viuAd = false;
        if (auto* gui = ControlaGUIGP::Instance.get()) gui->TiraContinueAd();
    });
    Passo("booster", [&] {
        auto* b = controleBooster.get();
        if (!b || !booster) return;
        booster = false;
        b->viuAd = false;
        if (auto* sorteia = SorteiaAdBooster::Instance.get()) sorteia->EscondeBotoes();
    });
    Passo("bau", [&] {
        bool* v = ServicosDeAds::BauViuAd();
        if (!bau || !v) return;
        *v = false;
        bau = false;
    });
    Passo("achiev", [&] {
        bool* v = ServicosDeAds::AchievViuAd();
        if (!achiev || !v) return;
        *v = false;
        achiev = false;
    });
    ZeraNaoViuAd();
}

void ControlaAds::ZeraNaoViuAd() {
    Passo("naoViuAd", [] {
        auto& save = SaveGame::Instance();
        // Resets an existing counter but never creates the key.
        if (save.KeyExists("naoViuAd")) save.Save<int32_t>("naoViuAd", 0);
    });
}

// ---- The hourly window ------------------------------------------------------------------------------------

void ControlaAds::IniciaJanela() {
    auto& save = SaveGame::Instance();
    const auto agora = engine::DateTime::Now();
    if (!save.KeyExists("limiteAds")) save.Save<int32_t>("limiteAds", 0);
    if (!save.KeyExists("tempoAds")) save.Save<engine::DateTime>("tempoAds", agora);
    // Loaded after the missing keys were written, so a first launch starts from a count of 0 and a
    // window beginning now.
    limite = save.Load<int32_t>("limiteAds", 0);
    const auto inicio = save.Load<engine::DateTime>("tempoAds", agora);
    const double segundos = (agora - inicio).TotalSeconds();
    engine::Log::Info(std::to_string(static_cast<int64_t>(segundos)) + " - " + std::to_string(limite));
    // Zero or a negative span, as when the device clock was set back behind the saved start,
    // cannot be resumed and restarts the window.
    if (segundos > 0) {
        // Past an hour the window is over: the first tick restarts it.
        cronometro = static_cast<int32_t>(std::min<double>(std::trunc(segundos), kJanelaSegundos));
    } else {
        ReiniciaJanela();
    }
}

void ControlaAds::ReiniciaJanela() {
    // Memory is reset before the save, so if saving throws, Cronometro does not retry on every
    // following tick.
    cronometro = 0;
    limite = 0;
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("limiteAds", 0);
    save.Save<engine::DateTime>("tempoAds", engine::DateTime::Now());
}

void ControlaAds::Cronometro() {
    // Counts one-second ticks while the game runs; the next launch works the position out again
    // from the saved start time.
    ++cronometro;
    if (cronometro >= kJanelaSegundos) Passo("tempoAds", [&] { ReiniciaJanela(); });
}
