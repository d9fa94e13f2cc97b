/*
 * Offers a run-start booster in exchange for a rewarded video. Start registers the button with
 * ControlaAds and hides it when search is off and no video is ready; a one-shot subscription may
 * bring it back. Ver leaves the request (booster, qualBooster) on the bridge before the video
 * shows, directly or through the search panel, and the bridge settles it once the video closes.
 */
#include "game/ads/AdBooster.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/ads/ControlaAds.h"
#include "game/run/ControlaGameplay.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "sdk/ads/AdsManager.h"

using Zendrel::Ads::AdsManager;

void AdBooster::Start() {
    auto* a = ControlaAds::Instance.get();
    if (!a) return;
    ads = a;
    a->controleBooster = this;
    searchEnabled = ControlaAds::RewardedAdBuscaLigada();
    if (searchEnabled || a->RewardedAdDisponivel(false)) return;
    gameObject().SetActive(false);
    // A run entered before the mediation SDK loaded anything (a first run, a run started straight away)
    // would otherwise never offer the video.
    if (!AdsManager::InstanceExists()) return;
    _carregado =
        AdsManager::Instance()->OnRewardedAdLoadedEvent.Subscribe([self = engine::Ref<AdBooster>(this)] {
            if (auto* s = self.get()) s->VideoCarregado();
        });
    _esperaVideo = true;
}

void AdBooster::VideoCarregado() {
    // Unsubscribing before the checks gives the button one chance: if the start screen has gone by
    // this load, later loads are not heard.
    Desinscreve();
    // Once the run is under way its start screen is leaving, and the boosters are taken.
    auto* gui = ControlaGUIGP::Instance.get();
    auto* inicial = gui ? gui->telaInicial.get() : nullptr;
    auto* jogo = ControlaGameplay::Instance.get();
    if (!ads || !inicial || !inicial->activeSelf() || (jogo && jogo->primeiroToque)) return;
    gameObject().SetActive(true);
}

void AdBooster::Desinscreve() {
    // VideoCarregado and OnDestroy both come here; the exchange makes the second call do nothing.
    if (!std::exchange(_esperaVideo, false)) return;
    if (AdsManager::InstanceExists()) AdsManager::Instance()->OnRewardedAdLoadedEvent.Unsubscribe(_carregado);
}

void AdBooster::OnDestroy() {
    Desinscreve();
}

void AdBooster::Ver() {
    auto* a = ads.get();
    if (!a) return;
    const int32_t qual = QualBooster();
    if (searchEnabled && !a->RewardedAdDisponivel(true)) {
        // The flags are set when a video is found, so an abandoned search leaves no request
        // behind. The kind is copied because the search can outlast this tap.
        if (auto* gui = ControlaGUIGP::Instance.get())
            gui->MostraBoosterBuscaAd(ControlaAds::kFreeBooster, [qual] {
                if (auto* b = ControlaAds::Instance.get()) {
                    b->booster = true;
                    b->qualBooster = qual;
                }
            });
        return;
    }
    a->booster = true;
    a->qualBooster = qual;
    a->MostraAd(ControlaAds::kFreeBooster);
}
