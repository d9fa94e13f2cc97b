// The death and revive screen of the run screen controller.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Localization.h"
#include "game/car/MoveCarro.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/ServicosDoGP.h"
#include "game/runscreens/TweensGP.h"
#include "game/ui/NumberExtensions.h"
#include "sdk/analytics/AnalyticsManager.h"

namespace {

using engine::Vector3;

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

// Ties go to the even number, so 2.5 prints as 2.
std::string Arredondado(double v) {
    return engine::NumberFormat::ToFixed(engine::NumberFormat::RoundHalfEven(v), 0);
}

}  // namespace

// Returns the price of this continue and moves the index on, stopping at the last entry. The
// scaled price is written back to the list: with 10 and 20 at stage index 6 the calls return 20,
// then 40, then 80, because the last entry is doubled again each time it is used.
int32_t ControlaGUIGP::PrecoDaMorte(std::vector<int32_t>& precos, int32_t& indice, int32_t faseIndice) {
    // An empty list becomes a single price of 0. This must come before the clamp, whose upper
    // bound would otherwise be -1, below its lower one.
    if (precos.empty()) precos.push_back(0);
    indice = std::clamp<int32_t>(indice, 0, static_cast<int32_t>(precos.size()) - 1);
    auto& preco = precos[static_cast<size_t>(indice)];
    // The factor is 1 up to stage index 5, 2 from 6, 3 from 12 and 4 from 21. The product is made
    // in 64 bits so the clamp sees the true value before it is narrowed.
    const int64_t fator = faseIndice >= 21 ? 4 : faseIndice >= 12 ? 3 : faseIndice >= 6 ? 2 : 1;
    preco = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{preco} * fator, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    const int32_t atual = preco;
    indice = std::min<int32_t>(indice + 1, static_cast<int32_t>(precos.size()) - 1);
    return atual;
}

// The unit follows the current score and not the gap. At 12,000,000 against a best of 15,000,000
// it gives 3M, at 250,000 against 400,000 it gives 150K, and below 100,000 the gap has no suffix.
std::string ControlaGUIGP::TextoFalta(double melhor, double varsk) {
    const double falta = melhor - varsk;
    if (varsk >= 10'000'000.0) return Arredondado(falta / 1'000'000.0) + "M";
    if (varsk >= 100'000.0) return Arredondado(falta / 1'000.0) + "K";
    return Arredondado(falta);
}

// Saves first, then takes one of three ways: other modes go to the main results panel, the
// tutorial up to step 50 goes to IniciaTelaFinal, and the rest get the continue offer with its
// countdown.
void ControlaGUIGP::IniciaTelaMorto() {
    MostraBanner(ShouldShowBanner());
    {
        using Zendrel::Analytics::AnalyticsManager;
        if (AnalyticsManager::InstanceExists()) {
            try {
                AnalyticsManager::Instance().LogEvent("continue_show");
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("CONTROLAGUIGP: continue_show COM PROBLEMA ") + e.what());
            }
        }
    }
    Som(woosh);
    // Cleared at each death, because TiraContinueBuscaAd restarts the countdown only while this is
    // false.
    jaViuAdGP = false;
    SalvaResultados(ModoNormal() && PassoTutorial() > 50, ModoNormal());

    Mostra(alertaPreChefe, false);
    Mostra(alertaChefe, false);
    CompletaAlertaMissao();
    CompletaAlertaAchiev();
    if (auto* g = gameplay.get()) g->Achiev();
    if (telaPauseAberta) CompletaTelaPause();

    const int32_t passo = PassoTutorial();
    if (!ModoNormal()) {
        IniciaLente();
        TiraTopo();
        IniciaTopoItens();
        AtualizaValores();
        qualTela = TelaID::Final_3;
        if (auto* col = colLente.get()) col->setEnabled(true);
        for (auto* go : {finalMissao.get(), finalRivais.get()})
            if (go) go->transform().setLocalPosition({-kFora, 0.0f, 0.0f});
        Mostra(telaFinal, true);
        TelaPrincipal();
        return;
    }
    // No continue is offered this early. The results path has the same limit, so IniciaTelaFinal
    // goes on directly to the main panel.
    if (passo < 51) {
        if (passo > 10) IniciaLente();
        TiraTopo();
        IniciaTopoItens();
        AtualizaValores();
        qualTela = TelaID::Final_3;
        if (auto* col = colLente.get()) col->setEnabled(true);
        IniciaTelaFinal(false);
        return;
    }

    if (auto* l = tempo.get()) l->setText(std::to_string(kTempoContinue));
    tempoAtual = kTempoContinue;
    // The first tick comes after one second, so the offer lasts kTempoContinue seconds, unless
    // something stops or restarts it.
    InvokeRepeating("Cronometro", 1.0f, 1.0f);

    auto* g = gameplay.get();
    const double varsk = g ? g->varsk : 0.0;
    // Remembers which panel this death shows, so that TiraTelaMorto shrinks the right one. It is
    // reset because an earlier death in the same run may have set it.
    recordeNaMorte_ = false;
    // A record wins over a coming boss, and the boss over the distance to the best score, so a
    // branch that runs leaves one of the three panels on. With a best of 0 and neither of the
    // others, the panels stay as they were.
    if (g && g->bateuRecorde) {
        recordeNaMorte_ = true;
        Mostra(dunveldChefe, false);
        Mostra(faltaProRecorde, false);
        Mostra(recordeDunveld, true);
        if (auto* f = fotoMelhorMorto.get())
            f->setSpriteName(SpriteDoPersonagem(
                SaveGame::Instance().Load<int32_t>("personagem", PlayerData::UnknownPicture)));
        if (auto* l = recordeTexto.get()) l->setText(NumberExtensions::ToScoreString(varsk));
        if (auto* r = recordeDunveld.get()) {
            r->transform().setLocalScale({2.0f, 2.0f, 1.0f});
            TweensGP::Escala(r->transform(), 1.0f, 0.5f)
                .SetEase(engine::Ease::InExpo)
                .OnComplete([self = engine::Ref<ControlaGUIGP>(this)] {
                    // The tween may finish after the controller is gone, so it holds a reference
                    // and tests it.
                    if (auto* s = self.get()) s->AudioRecorde();
                });
            engine::Tweens::ShakePosition(r->transform(), 0.3f, 8.0f, 20.0f, 50.0f)
                .SetDelay(0.5f)
                .SetUpdate(engine::UpdateMode::Scaled);
        }
        // Stored at the death itself, before the player accepts or refuses the continue.
        SaveGame::Instance().Save<double>("melhorDunveldGrande", varsk);
    } else if (g && g->proximoEhChefe) {
        Mostra(faltaProRecorde, false);
        Mostra(recordeDunveld, false);
        Mostra(dunveldChefe, true);
        if (auto* l = faltaChefe.get()) l->setText(Arredondado(g->metaVarsk - varsk));
        const int32_t estagio = fase ? fase->faseAtual : faseJogada;
        auto* r = rivais.get();
        if (auto* l = faltaChefeExplica.get())
            l->setText(engine::Localization::Get("faltandoRival") + (r ? r->NomeChefe(estagio) : ""));
        if (auto* f = fotoChefeMorto.get()) f->setSpriteName(r ? r->Chefe(estagio) : "");
    } else if (g && g->melhorDunveld > 0.0) {
        Mostra(recordeDunveld, false);
        Mostra(dunveldChefe, false);
        Mostra(faltaProRecorde, true);
        if (auto* l = faltaMelhor.get()) l->setText(TextoFalta(g->melhorDunveld, varsk));
        if (auto* f = fotoUsuarioMorto.get())
            f->setSpriteName(SpriteDoPersonagem(
                SaveGame::Instance().Load<int32_t>("personagem", PlayerData::UnknownPicture)));
    }

    // This call advances qtdContinues and rewrites the price list, so it must run once per death;
    // refreshing the label has to use valorContinueAtual instead.
    valorContinueAtual = PrecoDaMorte(ValoresContinue, qtdContinues, fase ? fase->faseAtual : faseJogada);
    if (auto* l = textoContinue.get()) l->setText(std::to_string(valorContinueAtual));

    TiraTopo();
    IniciaTopoItens();
    AtualizaValores();
    IniciaLente();
    Mostra(telaMorto, true);
    Mostra(telaContinue, true);
    // ComprarContinue and the ad search slide this panel away, so a later death has to put it back
    // in the centre and the purchase panel outside.
    if (auto* t = telaContinue.get()) t->transform().setLocalPosition(Vector3::zero);
    if (auto* c = compraContinue.get()) c->transform().setLocalPosition({kFora, 0.0f, 0.0f});
    if (auto* b = barraTempo.get()) {
        b->ResetToBeginning();
        b->PlayForward();
    }
    TweensGP::Cresce(cronometro, 0.0f);
    TweensGP::Cresce(botaoGema, 0.1f);
    TweensGP::Cresce(botaoAd, 0.2f);
    TweensGP::Cresce(dunveldFaltando, 0.2f);
    // Steps below 51 have already returned, so the exit button grows here for steps 51 to 69.
    // TiraTelaMorto tests the same limit when it shrinks it.
    if (passo < 70) {
        Mostra(sairMorto, true);
        TweensGP::Cresce(sairMorto, 0.3f);
    }
    qualTela = TelaID::Morto;
    if (auto* col = colLente.get()) col->setEnabled(true);
}

void ControlaGUIGP::Cronometro() {
    tempoAtual -= 1;
    if (auto* l = tempo.get()) l->setText(std::to_string(std::max(tempoAtual, 0)));
    Som(audioContagem);
    if (tempoAtual <= 0) {
        // The timers go first, so that no further tick opens the results again. Passing false
        // keeps the lens and the top items for the results that follow.
        CancelaTimers(true);
        TiraTelaMorto(false);
        IniciaTelaFinal(false);
    }
}

void ControlaGUIGP::ReiniciaContagem() {
    if (auto* l = tempo.get()) l->setText(std::to_string(kTempoContinue));
    tempoAtual = kTempoContinue;
    // The old repeat has to be cancelled before the new one starts, or two would run and the count
    // would drop by two each second.
    CancelInvoke("Cronometro");
    InvokeRepeating("Cronometro", 1.0f, 1.0f);
    if (auto* b = barraTempo.get()) {
        b->ResetToBeginning();
        b->PlayForward();
    }
}

// Shrinks the widgets and leaves the hiding to CompletaTelaMorto when the last tween ends. With
// tiraLente the lens and top items are swapped back for the run's own top.
void ControlaGUIGP::TiraTelaMorto(bool tiraLente) {
    if (tiraLente) {
        TiraLente();
        TiraTopoItens();
        IniciaTopo();
    }
    for (auto* go : {cronometro.get(), botaoGema.get(), botaoAd.get()})
        if (go) TweensGP::Escala(go->transform(), 0.0f, 0.2f);
    if (auto* b = barraTempo.get()) b->setEnabled(false);
    // The panel on show carries the completion callback. If it is missing there is no tween to
    // wait for, and the screen is closed at once.
    auto& ultimo = recordeNaMorte_ ? recordeDunveld : dunveldFaltando;
    if (auto* go = ultimo.get()) {
        TweensGP::Escala(go->transform(), 0.0f, 0.2f).OnComplete([self = engine::Ref<ControlaGUIGP>(this)] {
            if (auto* s = self.get()) s->CompletaTelaMorto();
        });
    } else {
        CompletaTelaMorto();
    }
    if (PassoTutorial() < 70)
        if (auto* s = sairMorto.get()) TweensGP::Escala(s->transform(), 0.0f, 0.2f);
}

// Undoes the shrinking to 0 so the widgets have their full size for a later death. The screen is
// hidden in the same call, so they do not pop back into view.
void ControlaGUIGP::CompletaTelaMorto() {
    for (auto* go : {cronometro.get(), botaoGema.get(), botaoAd.get(), dunveldFaltando.get()})
        if (go) go->transform().setLocalScale(Vector3::one);
    Mostra(telaMorto, false);
    if (recordeNaMorte_)
        if (auto* r = recordeDunveld.get()) r->transform().setLocalScale(Vector3::one);
}

void ControlaGUIGP::AudioRecorde() {
    Som(audioRecorde);
}

// Stops the countdown while the purchase panel is open. TiraContinue reverses the slides and gives
// the full time again, not the rest of it.
void ControlaGUIGP::ComprarContinue() {
    CancelaTimers(false);
    if (auto* b = barraTempo.get()) b->setEnabled(false);
    TweensGP::Desliza(telaContinue, -kFora);
    TweensGP::Desliza(compraContinue, 0.0f);
}

void ControlaGUIGP::TiraContinue() {
    ReiniciaContagem();
    TweensGP::Desliza(telaContinue, 0.0f);
    TweensGP::Desliza(compraContinue, kFora);
}

void ControlaGUIGP::TiraContinueAd() {
    ReiniciaContagem();
}

void ControlaGUIGP::MostraContinueBuscaAd(const std::string& placement, std::function<void()> aoMostrarAd) {
    CancelaTimers(false);
    if (auto* b = barraTempo.get()) b->setEnabled(false);
    // TiraContinueBuscaAd checks for this value before it goes back to the death screen.
    qualTela = TelaID::BuscaAdContinue;
    Som(woosh);
    Mostra(telaBuscaAd, true);
    TweensGP::Desliza(telaContinue, -kFora);
    TweensGP::Desliza(telaBuscaAd, 0.0f);
    // Without a search panel the countdown goes straight on.
    AbreBuscaAd(placement, std::move(aoMostrarAd), &ControlaGUIGP::TiraContinueBuscaAd);
}

void ControlaGUIGP::TiraContinueBuscaAd() {
    // Once an ad has been seen the countdown must not start again, and the screen state is not
    // returned to Morto either.
    if (!jaViuAdGP) ReiniciaContagem();
    Som(woosh);
    TweensGP::Desliza(telaContinue, 0.0f);
    if (auto* p = telaBuscaAd.get())
        TweensGP::MoveX(p->transform(), kFora, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self = engine::Ref<ControlaGUIGP>(this)] {
                auto* s = self.get();
                if (!s) return;
                if (auto* painel = s->telaBuscaAd.get()) painel->SetActive(false);
                // Tested again at the end of the slide, because another screen may have taken over
                // during that half second.
                if (!s->jaViuAdGP && s->qualTela == TelaID::BuscaAdContinue) s->qualTela = TelaID::Morto;
            });
    else if (!jaViuAdGP)
        qualTela = TelaID::Morto;
}
