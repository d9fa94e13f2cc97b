/*
 * Starts the rewarded video at once when ad search is off or a video is ready, and otherwise opens
 * the search panel with a callback that marks the slot when it runs.
 */
#include "game/achievements/AbreAdAchiev.h"

#include "engine/core/Transform.h"
#include "game/ads/BuscaAdPrompt.h"
#include "game/ads/ControlaAds.h"
#include "game/ui/Prompt.h"

void AbreAdAchiev::Ver() {
    auto* ads = ControlaAds::Instance.get();
    if (!ads) return;
    // Copied because the search callback may run after this method has returned; it captures the
    // number, not the button.
    const int32_t slot = qualAchiev;
    if (!ControlaAds::RewardedAdBuscaLigada() || ads->RewardedAdDisponivel(true)) {
        ads->achiev = true;
        ads->qualAchiev = slot;
        ads->MostraAd(ControlaAds::kUnlockMission);
        return;
    }
    auto* busca = promptBuscaAd.get();
    auto* quadro = Prompt::Instance.get();
    if (!busca || !quadro) return;
    busca->Setup(ControlaAds::kUnlockMission,
                 [slot] {
                     if (auto* a = ControlaAds::Instance.get()) {
                         a->achiev = true;
                         a->qualAchiev = slot;
                     }
                 },
                 {});
    quadro->Abrir(busca->transform(), "ad_search_searching", kAlturaBusca, false);
}
