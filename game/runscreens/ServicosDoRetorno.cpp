/*
 * Routes a stage clear to the XP bar, through the boss map when its hook is set and directly
 * otherwise; the save's "passouFase" tells whether a clear is still pending.
 */
#include "game/runscreens/ServicosDoRetorno.h"

#include "game/foundation/SaveGame.h"
#include "game/runscreens/ControlaXP.h"

void ServicosDoRetorno::AbreMapa() {
    if (abreMapa) {
        abreMapa();
        // The close step is left to the map's side; running it here too would not wait for the
        // close.
        return;
    }
    FechouMapa();
}

void ServicosDoRetorno::FechouMapa() {
    auto& save = SaveGame::Instance();
    if (save.Load<int32_t>("passouFase", 0) != 2) return;
    // Zeroed before the check, so a second close reads 0 and returns early.
    save.Save<int32_t>("passouFase", 0);
    if (auto* xp = ControlaXP::Instance.get()) {
        xp->passouFase = true;
        xp->Checa();
    }
}

// The hooks are static, so one left out here would carry over into the next test.
void ServicosDoRetorno::Reset() {
    registraControle = nullptr;
    rewardedAdDisponivel = nullptr;
    rewardedAdBuscaLigada = nullptr;
    showInterstitial = nullptr;
    mostraAd = nullptr;
    abreBuscaAd = nullptr;
    avaliacao = nullptr;
    bauPodeContar = nullptr;
    bauContaGemas = nullptr;
    bauChecaBau = nullptr;
    temPromoFila = nullptr;
    mostraPromoFila = nullptr;
    temOfertaCapa = nullptr;
    mostraOfertaCapa = nullptr;
    temTutorial = nullptr;
    setaPassoTutorial = nullptr;
    escondeMaoJogar = nullptr;
    abreTutorialMecanico = nullptr;
    abreTutorialPersonagem = nullptr;
    abreTutorialMissoes = nullptr;
    coletarRewarded = nullptr;
    cronometroRewarded = nullptr;
    mostraRewarded = nullptr;
    trocaRewarded = nullptr;
    abreMapa = nullptr;
    trocaCarroMais = nullptr;
}
