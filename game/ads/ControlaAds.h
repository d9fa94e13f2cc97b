#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/SubscriptionToken.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

class AdBooster;
class AdGP;
class BuscaAd;
class RetornoGameplay;

// The game's one gateway to full-screen ads. A screen that offers a video raises its waiting flag here and
// asks for the video at its placement; the bridge hands the request to the ads manager with its own reward
// callback and, one frame after the video closes, settles it on every screen that waits. It also decides
// whether the end-of-run interstitial may show. Kept across scene loads: the first copy is the bridge, later
// copies remove their own object. Main thread only.
class ControlaAds : public engine::Behaviour {
  public:
    static constexpr const char* kResurrect = "resurrect";
    static constexpr const char* kFreeBooster = "Free_Booster";
    static constexpr const char* kFreeChest = "Free_Chest";
    static constexpr const char* kGameOver = "Game_Over";
    static constexpr const char* kUnlockMission = "Unlock_Mission";
    // The hourly window of the videos count ("limiteAds" since "tempoAds").
    static constexpr int32_t kJanelaSegundos = 3600;

    static engine::Ref<ControlaAds> Instance;
    // An end-of-run interstitial is still allowed for this run: set when a run starts, cleared by a shown
    // interstitial or an opened video.
    static inline bool ShouldShowInterstitial = false;

    engine::Ref<RetornoGameplay> controle;
    engine::Ref<AdGP> controleGP;
    engine::Ref<AdBooster> controleBooster;
    engine::Ref<BuscaAd> controleBuscaAd;
    bool normal = false;
    bool reviver = false;
    bool booster = false;
    int32_t qualBooster = 0;  // 1 Ultra, 2 Tiro, 3 Dunveld
    bool bau = false;
    bool achiev = false;
    int32_t qualAchiev = 0;
    int32_t cronometro = 0;  // seconds into the hourly window
    int32_t limite = 0;      // videos opened in it

    static void RegisterMethods(engine::MethodTable& m);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Remote "rewarded_ad_search_enabled": screens open the ad-search panel instead of hiding their video
    // button while no video is ready.
    static bool RewardedAdBuscaLigada();
    // With logRequest the manager logs "ad_unavailable" when nothing is ready.
    bool RewardedAdDisponivel(bool logRequest) const;
    void MostraAd(const std::string& placement);
    void ShowInterstitial(const std::string& placement);

    // The manager's events and the reward callback.
    void AoAbrirVideo();
    void AoReceberPremio();
    void AoFecharVideo();
    void AoFalharVideo();
    // The one-second tick of the hourly window.
    void Cronometro();

  private:
    engine::Coroutine Acerto();
    void AcertoDoFechamento();
    void FechaBusca();
    void IniciaJanela();
    void ReiniciaJanela();
    void RegistraServicos();
    void ZeraNaoViuAd();

    bool _inscrito = false;
    engine::SubscriptionToken _aberto, _fechado, _falhou;
    std::vector<std::function<void()>> _limpaServicos;  // the hooks this bridge filled
};
