#include "game/ads/AdBooster.h"

#include "game/ads/ControlaAds.h"
#include "game/runscreens/ControlaGUIGP.h"

void AdBooster::Start() {
    auto* a = ControlaAds::Instance.get();
    if (!a) return;
    ads = a;
    a->controleBooster = this;
    searchEnabled = ControlaAds::RewardedAdBuscaLigada();
    if (!searchEnabled && !a->RewardedAdDisponivel(false)) gameObject().SetActive(false);
}

void AdBooster::Ver() {
    auto* a = ads.get();
    if (!a) return;
    const int32_t qual = QualBooster();
    if (searchEnabled && !a->RewardedAdDisponivel(true)) {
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
