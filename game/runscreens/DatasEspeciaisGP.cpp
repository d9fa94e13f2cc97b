/*
 * Applies the current season to a run. Start asks DatasEspeciais which windows are open, switches
 * on the matching particles, keeps the answer in flags and counts the run toward Thanksgiving.
 * TiraPaticulas later reads those flags instead of the clock, so a season that ends in mid-run
 * still has its particles taken away.
 */
#include "game/runscreens/DatasEspeciaisGP.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/runscreens/DatasEspeciais.h"

engine::Ref<DatasEspeciaisGP> DatasEspeciaisGP::Instance;

void DatasEspeciaisGP::Awake() {
    if (!Instance) Instance = this;
}

void DatasEspeciaisGP::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// With no count yet (-1) the result is 1; 19 gives 20, and 20 gives 21, which is past kMeta and so
// becomes 100. 100 and 101 come back unchanged, and Start then skips the save.
int32_t DatasEspeciaisGP::ProximaCorrida(int32_t atual) {
    if (atual < 0) return 1;
    if (atual == DatasEspeciais::kPassou || atual == DatasEspeciais::kColetado) return atual;
    const int32_t proxima = atual + 1;
    return proxima > DatasEspeciais::kMeta ? DatasEspeciais::kPassou : proxima;
}

void DatasEspeciaisGP::Start() {
    if (DatasEspeciais::IsHalloween()) {
        halloween = true;
        if (auto* p = particulaHalloweenGO.get()) p->SetActive(true);
    }
    if (DatasEspeciais::IsChristmas()) {
        natal = true;
        if (auto* p = particulaNatalGO.get()) p->SetActive(true);
    }
    if (DatasEspeciais::IsThanksGiving()) {
        auto& save = SaveGame::Instance();
        const int32_t atual =
            save.KeyExists(DatasEspeciais::kCorridas) ? save.Load<int32_t>(DatasEspeciais::kCorridas, 0) : -1;
        const int32_t proxima = ProximaCorrida(atual);
        if (proxima != atual) save.Save<int32_t>(DatasEspeciais::kCorridas, proxima);
    }
}

void DatasEspeciaisGP::TiraPaticulas() {
    if (jaTirou) return;
    jaTirou = true;
    bool algum = false;
    for (auto [ligado, go] :
         {std::pair{halloween, particulaHalloweenGO.get()}, std::pair{natal, particulaNatalGO.get()}}) {
        if (!ligado || !go) continue;
        auto t =
            engine::Tweens::MoveLocalY(go->transform(), -4000.0f, 9.0f).SetUpdate(engine::UpdateMode::Scaled);
        // Both moves last 9 s, so one callback is enough: it goes on the first move started, and
        // Tira hides both objects.
        if (!algum)
            t.OnComplete([self = engine::Ref<DatasEspeciaisGP>(this)] {
                if (auto* s = self.get()) s->Tira();
            });
        algum = true;
    }
}

void DatasEspeciaisGP::Tira() {
    for (auto* go : {particulaHalloweenGO.get(), particulaNatalGO.get()})
        if (go) go->SetActive(false);
}
