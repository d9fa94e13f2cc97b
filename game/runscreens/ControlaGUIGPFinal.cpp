// The results of the run screen controller: the run's results in the save, the three panels and the way back
// to the menu.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaMissaoGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/ControlaXPGP.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoGP.h"
#include "game/runscreens/TweensGP.h"
#include "game/ui/NumberExtensions.h"
#include "sdk/analytics/AnalyticsManager.h"

namespace {

using engine::Vector3;

// A reference that yields null is skipped, so optional widgets can be passed here without a test
// at the call.
void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

// Logging must not stop the results from opening: without an analytics instance the event is
// dropped, and a std::exception from the call ends as a warning in the log.
void Loga(const std::string& evento, const std::string& nivel) {
    using Zendrel::Analytics::AnalyticsManager;
    if (!AnalyticsManager::InstanceExists()) return;
    try {
        AnalyticsManager::Instance().LogEvent(evento, Zendrel::Analytics::MakeParameters({{"level", nivel}}));
    } catch (const std::exception& e) {
        engine::Log::Warning("CONTROLAGUIGP: " + evento + " COM PROBLEMA " + e.what());
    }
}

// Rounds ties to the even neighbour (2.5 gives 2, 3.5 gives 4). The clamp has to come before the
// cast, because converting a double outside the int32 range is undefined.
int32_t ParaInt(double v) {
    const double r = engine::NumberFormat::RoundHalfEven(v);
    return static_cast<int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

}  // namespace

std::string ControlaGUIGP::TextoContando(int32_t valor) {
    return NumberExtensions::ToScoreString(valor);
}

// Can run several times in one run, at a death and again when a boss is beaten. Without a gameplay
// object it returns before touching the save.
void ControlaGUIGP::SalvaResultados(bool salvaRivais, bool salvaAchievs) {
    auto* g = gameplay.get();
    if (!g) return;
    auto& save = SaveGame::Instance();
    // These four keys hold the run's own counts and are overwritten, unlike the totals further
    // down, so repeating the save does not add them up.
    save.Save<int32_t>("ouroColetado", g->totalMoedas);
    save.Save<int32_t>("gemasColetadas", g->totalGemas);
    save.Save<int32_t>("xpColetado", g->XPDaCorrida());
    // ControlaMissaoGP::Start loads this key as the progress a run begins with, so the key must
    // stay the same in both places.
    save.Save<int32_t>("missaoColetados", g->itensMissao);

    // The lifetime totals take what the run gained since its previous save, so a run that saves at a death,
    // revives and saves again counts its score and distance once.
    const double ganhoVarsk = std::max(0.0, g->varsk - varskSalvo_);
    const double ganhoDistancia = std::max(0.0, g->distancia - distanciaSalva_);
    // The marks move only after both gains are taken, and never go down. With a mark of 0, a save
    // at score 1000 adds 1000; after a revive, a save at 1500 adds 500, and a repeat at 1500 adds
    // 0.
    varskSalvo_ = std::max(varskSalvo_, g->varsk);
    distanciaSalva_ = std::max(distanciaSalva_, g->distancia);
    PlayerData::SetRankingScore(save.Load<double>("varskTotalGrande", 0.0) + ganhoVarsk);
    save.Save<float>("distanciaTotal",
                     static_cast<float>(save.Load<float>("distanciaTotal", 0.0f) + ganhoDistancia));

    if (salvaRivais) g->SalvaRivais();
    if (salvaAchievs)
        if (auto* a = achievs.get()) a->SalvaAchievs();
    // Outside the normal mode the same gain also feeds the event total. Both keys receive the new
    // sum, not the score of this run alone.
    if (!ModoNormal()) {
        const float evento = static_cast<float>(save.Load<float>("varskEvento", 0.0f) + ganhoVarsk);
        save.Save<float>("varskEvento", evento);
        save.Save<float>("varskUltimoEvento", evento);
    }
}

void ControlaGUIGP::SalvaDados() {
    SalvaResultados(false, true);
}

// Starts the chain of panels, each opening the next through a 4 second Invoke. With a mission the
// order is mission, rivals, main, and VoltaMenu runs after about 12 seconds; without one it starts
// at the rivals and takes about 8; up to tutorial step 50 it goes straight to the main panel and
// takes about 4.
void ControlaGUIGP::IniciaTelaFinal(bool matouChefe) {
    auto* g = gameplay.get();
    const int32_t passo = PassoTutorial();
    const int32_t indice = fase ? fase->faseAtual : faseJogada;
    // At step 60, beating the boss is enough on any stage, while a lost run also needs a record
    // and a stage index of at least 2. A record on index 1 gives false.
    RetornoGameplay::CanShowRatingAfterGameplay =
        passo > 50 && (matouChefe || (indice > 1 && g && g->bateuRecorde));
    if (telaPauseAberta) CompletaTelaPause();
    auto& save = SaveGame::Instance();
    // Counted when the results open and not at the death, so a run that is revived is not counted
    // twice.
    save.Save<int32_t>("qtdJogadas", save.Load<int32_t>("qtdJogadas", 0) + 1);

    if (matouChefe) {
        // The stage the run played: a clear of the last stage does not advance the stage state.
        if (auto* f = fase.get()) Loga("battle_defeat_boss", f->LevelName(faseJogada));
        // A win has not passed through the death screen, so its results are saved here. The losing
        // branch only logs, since IniciaTelaMorto saves before it or its countdown leads here.
        SalvaResultados(false, true);
    } else if (auto* f = fase.get()) {
        Loga("battle_lose", f->CurrentLevelName());
    }
    if (auto* col = colLente.get()) col->setEnabled(true);
    const double varsk = g ? g->varsk : 0.0;
    if (auto* l = dunveldFinal.get()) l->setText(NumberExtensions::ToScoreString(varsk));
    if (g && g->missaoColetados > 0)
        StartCoroutine(Contador(0, g->missaoColetados, missaoColetado, 0.5f, 0.4f));
    if (auto* p = personagem.get())
        TweensGP::MoveX(p->transform(), 340.0f, 0.3f).SetDelay(0.2f).SetEase(engine::Ease::OutQuad);
    Som(woosh);

    // The tutorial skips the mission and rivals panels. The mission panel is parked on the side
    // where panels leave, so it does not cover the main one.
    if (passo <= 50) {
        if (auto* m = finalMissao.get()) m->transform().setLocalPosition({-kFora, 0.0f, 0.0f});
        if (auto* col = colLente.get()) col->setEnabled(true);
        Mostra(telaFinal, true);
        TelaPrincipal();
        return;
    }
    Mostra(telaFinal, true);
    if (g && g->temMissao) {
        if (auto* m = ControlaMissaoGP::Instance.get()) m->AtualizaFinal();
        // Panels come in from kFora and leave towards -kFora. The block is filled first and placed
        // at the entry side before the slide starts.
        if (auto* m = finalMissao.get()) m->transform().setLocalPosition({kFora, 0.0f, 0.0f});
        TweensGP::Desliza(finalMissao, 0.0f);
        Invoke("TelaRivais", 4.0f);
        qualTela = TelaID::Final_1;
    } else {
        if (auto* m = finalMissao.get()) m->transform().setLocalPosition({-kFora, 0.0f, 0.0f});
        TelaRivais();
        qualTela = TelaID::Final_2;
    }
}

void ControlaGUIGP::TelaRivais() {
    if (telaPauseAberta) CompletaTelaPause();
    // A direct call drops the pending timed one, which would otherwise restart the counters and
    // the timer of the next panel.
    CancelInvoke("TelaRivais");
    Som(woosh);
    auto* g = gameplay.get();
    if (g && g->temMissao) TweensGP::Desliza(finalMissao, -kFora);

    // With fim set, telaFinalTaca replaces the roster and none of the roster widgets are filled.
    if (fim) {
        Mostra(telaFinalRivais, false);
        Mostra(telaFinalTaca, true);
    } else {
        // The roster of the stage the run played; its boss checked when the run cleared it.
        const int32_t s = faseJogada;
        const bool completa = carro && carro->faseCompleta;
        auto* r = rivais.get();
        for (int32_t i = 0; i < ControlaRivais::kRivaisPorFase; ++i) {
            const auto k = static_cast<size_t>(i);
            // Rivals lie in one flat list, four to a stage, so stage 2 starts at entry 8. The size
            // tests let a scene wire fewer photos or names, and without the rivals object the
            // texts are emptied.
            if (k < fotosRivais.size())
                if (auto* f = fotosRivais[k].get()) f->setSpriteName(r ? r->Rival(4 * s + i) : "");
            if (k < nomesRivais.size())
                if (auto* n = nomesRivais[k].get()) n->setText(r ? r->NomeRival(4 * s + i) : "");
        }
        if (auto* f = chefeFoto.get()) f->setSpriteName(r ? r->Chefe(s) : "");
        if (auto* n = nomeChefe.get()) n->setText(r ? r->NomeChefe(s) : "");
        Mostra(checkChefe, completa);
        const bool coletados[4] = {g && g->rivalColetado1, g && g->rivalColetado2, g && g->rivalColetado3,
                                   g && g->rivalColetado4};
        for (size_t k = 0; k < checksRivais.size() && k < 4; ++k)
            Mostra(checksRivais[k], coletados[k]);
    }
    TweensGP::Desliza(finalRivais, 0.0f);
    // A total of 0 starts no counter, so that label keeps the text it already had. The gems wait
    // 0.3 seconds longer than the gold, so the two counts start one after the other.
    if (g && g->totalMoedas > 0) StartCoroutine(Contador(0, g->totalMoedas, ouroFinal, 0.5f, 0.4f));
    if (g && g->totalGemas > 0) StartCoroutine(Contador(0, g->totalGemas, gemasFinal, 0.3f, 0.7f));
    if (auto* xp = xpFinal.get(); xp && g) xp->AtualizaXP(g->XPDaCorrida());
    Invoke("TelaPrincipal", 4.0f);
    qualTela = TelaID::Final_2;
}

void ControlaGUIGP::TelaPrincipal() {
    if (telaPauseAberta) CompletaTelaPause();
    CancelInvoke("TelaPrincipal");
    if (PassoTutorial() >= 50) {
        Som(woosh);
        TweensGP::Desliza(finalRivais, -kFora);
    } else {
        // Below step 50 the earlier panels are put off screen at once, with no slide.
        for (auto* go : {finalMissao.get(), finalRivais.get()})
            if (go) go->transform().setLocalPosition({-kFora, 0.0f, 0.0f});
        Mostra(telaFinal, true);
    }
    TweensGP::Desliza(finalPrincipal, 0.0f);
    auto* g = gameplay.get();
    // Unlike the gold and the gems, these two start even at 0, so the label is always written. The
    // distance is rounded to a whole number first.
    StartCoroutine(Contador(0, g ? ParaInt(g->distancia) : 0, distanciaFinal, 0.5f, 0.4f));
    StartCoroutine(Contador(0, g ? g->qtdInimigosMortos : 0, destruidosFinal, 0.5f, 0.8f));
    // Other modes come here straight from IniciaTelaMorto without passing through IniciaTelaFinal,
    // which fills this label in the normal mode, so the score is written here.
    if (!ModoNormal()) {
        if (auto* l = dunveldFinal.get()) l->setText(NumberExtensions::ToScoreString(g ? g->varsk : 0.0));
        Mostra(melhorDunveld, false);
    } else if (g && g->bateuRecorde) {
        if (auto* m = melhorDunveld.get()) {
            m->SetActive(true);
            m->transform().setLocalScale({3.0f, 3.0f, 1.0f});
            TweensGP::Escala(m->transform(), 1.0f, 0.5f).SetEase(engine::Ease::InExpo);
            // The delay equals the length of the scale tween, so the shake begins as the badge
            // lands at its full size.
            engine::Tweens::ShakePosition(m->transform(), 0.3f, 8.0f, 20.0f, 50.0f)
                .SetDelay(0.5f)
                .SetUpdate(engine::UpdateMode::Scaled);
        }
        Som(melhorSom, 0.4f);
    } else {
        Mostra(melhorDunveld, false);
    }
    if (auto* b = bandeiraEsq.get()) {
        b->transform().setLocalEulerAngles({0.0f, 0.0f, 50.0f});
        TweensGP::RodaPara(b->transform(), Vector3::zero, 1.2f).SetEase(engine::Ease::OutBack);
    }
    if (auto* b = bandeiraDir.get()) {
        b->transform().setLocalEulerAngles({0.0f, 0.0f, -50.0f});
        TweensGP::RodaPara(b->transform(), Vector3::zero, 1.2f).SetEase(engine::Ease::OutBack);
    }
    Invoke("VoltaMenu", 4.0f);
    qualTela = TelaID::Final_3;
}

// Reached through the name given to Invoke in TelaPrincipal, so the method and that string must
// change together.
void ControlaGUIGP::VoltaMenu() {
    Permite();
}

// The label reference is taken by value because the coroutine outlives the call that starts it,
// and it is tested again on each write in case the label is gone.
engine::Coroutine ControlaGUIGP::Contador(int32_t valorInicial, int32_t valorFinal,
                                          engine::Ref<engine::ui::Label> texto, float duracao, float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    // Final values of 1 to 4 have a sound each, so 3 picks entry 2, contagem3. Larger values share
    // one sound, and 0 or less is silent.
    if (valorFinal > 4) {
        Som(contagem);
    } else if (valorFinal >= 1) {
        const engine::Ref<engine::AudioSource>* sons[] = {&contagem1, &contagem2, &contagem3, &contagem4};
        Som(*sons[valorFinal - 1]);
    }
    double t = 0.0;
    while (t < duracao) {
        // Linear in time: from 0 to 200 over 0.5 seconds, the label shows 100 at 0.25. Working in
        // double keeps the difference of two int32 values from overflowing, and the cast drops the
        // fraction.
        const double f = std::min(1.0, t / duracao);
        const auto v =
            static_cast<int32_t>(valorInicial + (static_cast<double>(valorFinal) - valorInicial) * f);
        if (auto* l = texto.get()) l->setText(TextoContando(v));
        co_await engine::WaitForFrame();
        t += engine::Time::deltaTime();
    }
    // The loop ends by time and may stop short of the target, so the exact value is written last.
    // With a duration of 0 this is the only write.
    if (auto* l = texto.get()) l->setText(std::to_string(valorFinal));
}
