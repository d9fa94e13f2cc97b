/*
 * Shows and pays out the prize of a finished season. The ranking screen first calls
 * PreencheDadosAntes to fix the place and prize, then PreencheDadosDepois to write the prize and
 * slide the panel in; meuPremio carries the amount between the calls. RecolhePremio clears the
 * pending reward, credits the gems and has the dialog closed a second later.
 */
#include "game/liveops/ControlaTelaTemporada.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/RankingData.h"
#include "game/liveops/RankingDataController.h"
#include "game/ui/NumberExtensions.h"
#include "game/ui/Prompt.h"
#include "game/ui/Rastros.h"

void ControlaTelaTemporada::RegisterMethods(engine::MethodTable& m) {
    // Invoke finds the method by this name, so it must match the string in RecolhePremio.
    m.Add("Fechar", &ControlaTelaTemporada::Fechar);
}

void ControlaTelaTemporada::PreencheDadosAntes(std::optional<int> position,
                                               const std::vector<int32_t>& premios) {
    // The position counts from 0: 2 shows as "3" and earns premios[2]. An empty or negative one
    // means unplaced.
    const bool placed = position && *position >= 0;
    // A place beyond the prize list (editor data) gets what an unplaced player gets.
    meuPremio = placed && static_cast<size_t>(*position) < premios.size()
                    ? premios[static_cast<size_t>(*position)]
                    : 1;
    if (auto* label = posicaoNovo.get()) {
        label->setText(placed ? std::to_string(*position + 1)
                              : std::to_string(RankingData::MaxEntryCount) + "+");
    }
}

void ControlaTelaTemporada::PreencheDadosDepois(const RankingDataController& controller) {
    if (auto* foto = fotoNovo.get())
        foto->setSpriteName("PERSONAGEM-" + std::to_string(PlayerData::Picture()));
    if (auto* label = meuPremioTexto.get()) label->setText(std::to_string(meuPremio));
    // The dialog is reused season after season: the collect button of an earlier prize comes back.
    if (auto* button = col.get()) button->setEnabled(true);
    if (auto* balloon = balaoNovo.get()) balloon->SetActive(true);
    if (auto* panel = premio.get())
        engine::Tweens::MoveLocalX(*panel, 0.0f, 0.5f).SetEase(engine::Ease::OutBack);
    if (auto* label = varskNovo.get())
        label->setText(NumberExtensions::ToScoreString(controller.LastSeasonScore()));
}

void ControlaTelaTemporada::RecolhePremio() {
    // With the reward marked invalid, the ranking screen no longer opens this dialog.
    PlayerData::SetRankingSeasonPendingReward(RankingSeason::Invalid());
    if (auto* balloon = balaoNovo.get()) balloon->SetActive(false);
    if (auto* button = col.get()) button->setEnabled(false);
    if (auto* gems = ControlaGemas::Instance.get()) gems->AtualizaGemas(meuPremio);
    if (auto* trails = Rastros::Instance.get(); trails && iconeGema)
        trails->RastroGema(*iconeGema, meuPremio);
    // The panel waits 0.5 s and then slides for 0.5 s, so it is out when Fechar runs.
    Invoke("Fechar", 1.0f);
    if (auto* panel = premio.get()) {
        engine::Tweens::MoveLocalX(*panel, -1400.0f, 0.5f).SetEase(engine::Ease::InBack).SetDelay(0.5f);
    }
}

void ControlaTelaTemporada::Fechar() {
    auto* frame = Prompt::Instance.get();
    if (!frame) return;
    // The dialog was opened with closing barred, so this is set before the frame is asked to
    // close.
    frame->podeFechar = true;
    frame->Fechar();
}
