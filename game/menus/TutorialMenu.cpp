/*
 * Drives the menu's guided steps: loads the saved step, opens the display that belongs to it and
 * gives the run's settlement hooks to read and move it. The displays branch on `tutorial`, so the
 * step must be set before one is opened. A display raises the overlay, and at most steps also
 * lifts a control onto pai and points a hand at it, while a balloon slides in. The closers slide
 * the balloon out; TiraTutorial and TiraTutorialLoja then drop the overlay and temTutorial.
 * Delayed work holds a Ref and tests it, because the menu can be gone before a tween or wait ends.
 */
#include "game/menus/TutorialMenu.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/menus/MaoTutorial.h"
#include "game/run/TutorialGP.h"
#include "game/runscreens/ControlaXP.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/ui/ArabeCorretor.h"
#include "sdk/analytics/AnalyticsManager.h"

engine::Ref<TutorialMenu> TutorialMenu::Instance;

namespace {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

// Inicio logs before it opens the display, so an exception let through here would leave the player
// without that step. It is written to the log instead.
void LogEvent(const char* evento) {
    try {
        Zendrel::Analytics::AnalyticsManager::Instance().LogEvent(evento);
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("TutorialMenu: ") + evento + ": " + e.what());
    }
}

// A hook that is set decides alone; RetornoGameplay is asked only without one, and with neither
// the answer is false.
bool PassouDeNivel() {
    if (TutorialMenu::passouDeNivel) return TutorialMenu::passouDeNivel();
    auto* r = RetornoGameplay::Instance.get();
    return r && r->PassouDeNivel;
}

bool PassouNivelAberto() {
    if (TutorialMenu::passouNivelAberto) return TutorialMenu::passouNivelAberto();
    auto* xp = ControlaXP::Instance.get();
    return xp && xp->IsPassouNivelOpened();
}

}  // namespace

// Puts back the defaults for the hooks this class reads. The ones Awake hands to ServicosDoMenu
// and ServicosDoRetorno are separate and are cleared in OnDestroy.
void TutorialMenu::ResetServicos() {
    passouDeNivel = nullptr;
    passouNivelAberto = nullptr;
    escondeTravaXP = nullptr;
    powerUpsAberta = nullptr;
    primeiroPrecoVeiculo = nullptr;
    botaoVeiculo = nullptr;
    fundoVeiculo = nullptr;
}

// The first menu to wake becomes Instance. A second one loads its step but returns before the
// hooks, so they keep pointing at the first.
void TutorialMenu::Awake() {
    if (!Instance) Instance = this;
    tutorial = SaveGame::Instance().Load<int32_t>("tutorial", 0);
    if (Instance.get() != this) return;
    const engine::Ref<TutorialMenu> self(this);
    // The hooks outlive any single call, so they capture a Ref and not `this`. Once the menu is
    // gone, this one answers from the save.
    ServicosDoMenu::passoTutorial = [self] {
        if (auto* t = self.get()) return int(t->tutorial);
        return int(SaveGame::Instance().Load<int32_t>("tutorial", 0));
    };
    // The run's settlement, the XP bar, the level-up prompt and Play reach the tutorial here.
    ServicosDoRetorno::temTutorial = [self] {
        auto* t = self.get();
        return t && t->temTutorial;
    };
    ServicosDoRetorno::setaPassoTutorial = [self](int passo) {
        if (auto* t = self.get()) t->tutorial = passo;
    };
    ServicosDoRetorno::escondeMaoJogar = [self] {
        if (auto* t = self.get())
            if (auto* m = t->maoJogar.get()) Tweens::Scale(m->transform(), 0.0f, 0.2f).SetEase(Ease::InBack);
    };
    ServicosDoRetorno::abreTutorialMecanico = [self] {
        if (auto* t = self.get()) t->AbreTutorialMecanico();
    };
    ServicosDoRetorno::abreTutorialPersonagem = [self] {
        if (auto* t = self.get()) t->AbreTutorialPersonagem();
    };
    ServicosDoRetorno::abreTutorialMissoes = [self] {
        if (auto* t = self.get()) t->AbreTutorialMissoes();
    };
}

void TutorialMenu::Start() {
    StartCoroutine(Inicio());
}

// Only the registered menu clears the hooks; a duplicate being destroyed must not cut off the one
// still in use.
void TutorialMenu::OnDestroy() {
    if (Instance.get() == this) {
        Instance.reset();
        ServicosDoMenu::passoTutorial = nullptr;
        ServicosDoRetorno::temTutorial = nullptr;
        ServicosDoRetorno::setaPassoTutorial = nullptr;
        ServicosDoRetorno::escondeMaoJogar = nullptr;
        ServicosDoRetorno::abreTutorialMecanico = nullptr;
        ServicosDoRetorno::abreTutorialPersonagem = nullptr;
        ServicosDoRetorno::abreTutorialMissoes = nullptr;
    }
}

// The menu's step is asked before the run's, so with both alive the menu decides. Step 50 already
// counts as finished, although steps up to 100 follow.
bool TutorialMenu::TutorialFinished() {
    if (auto* t = Instance.get()) return t->tutorial >= kFinalizado;
    if (auto* t = TutorialGP::Instance.get()) return t->tutorial >= kFinalizado;
    return true;
}

// The back key moves on only the steps answered by a tap anywhere. At steps that point at a
// control it does nothing, and at step 10 it is ignored while the level-up prompt is open.
void TutorialMenu::Update() {
    if (!engine::Input::backKeyDown()) return;
    const bool prompt = PassouNivelAberto();
    if (tutorial == 0 || tutorial == 1 || (tutorial == 10 && !prompt)) MudaTutorial();
}

// Resumes from the step loaded in Awake. Values without a case, such as 71 or 100, open nothing.
engine::Coroutine TutorialMenu::Inicio() {
    // The settlement clears the run's flag in its first frame: read it as the menu starts. The level-up
    // flag is only known once the settlement has credited the XP.
    const auto* variaveis = VariaveisDeJogo::Instance.get();
    const bool g = variaveis && variaveis->vemGP;
    co_await engine::WaitForFrame{};
    const bool p = PassouDeNivel();
    switch (tutorial) {
        case 0:
            LogEvent("tutorial_begin");
            AbreTutorialPersonagem();
            break;
        case 10:
            // After a run or a level-up the display is not opened from here;
            // abreTutorialPersonagem lets the settlement open it in its own time.
            if (!p && !g) AbreTutorialPersonagem();
            break;
        case 20:
            if (!p && !g) {
                DesligaCol();
                TutorialPadrao();
            }
            break;
        case 30:
            AbreTutorialPersonagem();
            break;
        case 40:
            AbreTutorialLoja();
            break;
        case 50:
            LogEvent("tutorial_complete");
            AbreTutorialLoja();
            break;
        case 51:
            AbreTutorialPersonagem();
            break;
        case 70:
            // Restarted at the missions step: its explanation is skipped, unless the stage check after the
            // map (a stage cleared before the restart) has shown it already.
            if (!p && !g && !temTutorial) Passo(71, true);
            break;
        default:
            break;
    }
}

// Both parameters are taken by value, so the action stays alive in the coroutine while it waits.
engine::Coroutine TutorialMenu::Depois(float segundos, std::function<void()> acao) {
    co_await engine::WaitForSeconds{segundos};
    if (acao) acao();
}

// With salva false the step changes in memory only, and a restart resumes from the last saved one.
// For example, going from 10 to 12 without a save starts again at 10.
void TutorialMenu::Passo(int32_t novo, bool salva) {
    tutorial = novo;
    if (salva) SaveGame::Instance().Save<int32_t>("tutorial", novo);
}

// Gestures shared by the steps.

void TutorialMenu::Toca(engine::AudioSource* s) {
    if (s) s->Play();
}

void TutorialMenu::DesligaCol() {
    if (auto* c = col.get()) c->setEnabled(false);
}

// Balloon callbacks call this after their slide, so it tests the step as it is then, not as it was
// when the display opened.
void TutorialMenu::LiberaCol() {
    if (tutorial == 52 || tutorial == 90) return;
    if (auto* c = col.get()) c->setEnabled(true);
}

void TutorialMenu::EscondeSom() {
    if (auto* s = som.get()) s->SetActive(false);
}

void TutorialMenu::SetaTexto(engine::ui::Label* label, const char* chave) {
    if (!label) return;
    std::string texto = engine::Localization::Get(chave);
    // The view compares the key's characters; comparing the two char pointers would not. Only
    // these two texts go through the corrector.
    const std::string_view k(chave);
    if (k == "tutorial4" || k == "tutorial11") texto = ArabeCorretor::Corrige(texto);
    label->setText(texto);
}

// Does nothing without a control or without pai, so the control then stays in its own parent. Each
// lift needs a later Devolve with the right home if the control is to go back.
void TutorialMenu::Levanta(engine::Transform* controle) {
    auto* casa = pai.get();
    if (!controle || !casa) return;
    // A tab still sliding to its row would go on sliding in the lifted parent's space: it ends its move
    // first.
    Tweens::Kill(controle, true);
    auto& go = controle->gameObject();
    go.SetActive(false);
    controle->SetParent(casa, true);
    go.SetActive(true);
}

void TutorialMenu::Devolve(engine::Transform* controle, engine::Transform* casa) {
    if (!controle || !casa) return;
    auto& go = controle->gameObject();
    go.SetActive(false);
    controle->SetParent(casa, true);
    go.SetActive(true);
}

// The scale found on entry is the one grown back to, so the control must be at its resting size
// when this is called. With a null control, depois is dropped and no hand follows.
void TutorialMenu::Entra(engine::Transform* controle, std::function<void()> depois) {
    if (!controle) return;
    const Vector3 escala = controle->localScale();
    controle->setLocalScale(Vector3::zero);
    auto h = Tweens::Scale(*controle, escala, 0.3f).SetEase(Ease::OutBack);
    if (depois) h.OnComplete(std::move(depois));
}

// The hand sits off its target by kPontaDaMao: for a target at (100, 200, 0) it goes to (134, 241,
// 0).
void TutorialMenu::Mao(Vector3 posicao) {
    Toca(audioMao.get());
    auto* m = mao.get();
    if (!m) return;
    m->gameObject().SetActive(true);
    // Killed before the scale is reset, so that a shrink begun by EscondeMao does not pull against
    // the new growth.
    Tweens::Kill(&m->gameObject());
    m->setPosition(posicao + kPontaDaMao);
    m->setLocalScale(Vector3::zero);
    Tweens::Scale(*m, 1.0f, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f);
    if (auto* b = moveMao.get()) b->Anima();
}

void TutorialMenu::EscondeMao() {
    if (auto* m = mao.get()) {
        if (auto* b = moveMao.get()) b->Para();
        Tweens::Scale(*m, 0.0f, 0.2f).SetEase(Ease::InBack);
    }
}

// Unlike Mao, this adds no fingertip offset and plays no sound. With a null target the hand
// appears where it already stands.
void TutorialMenu::MaoSecundaria(MaoTutorial* m, engine::Transform* alvo) {
    if (!m) return;
    auto& t = m->transform();
    m->gameObject().SetActive(true);
    Tweens::Kill(&m->gameObject());
    if (alvo) t.setPosition(alvo->position());
    t.setLocalScale(Vector3::zero);
    Tweens::Scale(t, 1.0f, 0.4f).SetEase(Ease::OutBack);
    m->Anima();
}

void TutorialMenu::MaoCorrida() {
    MaoSecundaria(maoCorrida.get(), botaoCorrida.get());
}

void TutorialMenu::MaoJogar() {
    MaoSecundaria(maoJogar.get(), botaoPlay.get());
}

void TutorialMenu::TutorialPersonagens() {
    MaoSecundaria(maoPersonagem.get(), botaoPersonagens.get());
}

void TutorialMenu::PersonagemEntra() {
    if (auto* p = personagem.get())
        Tweens::MoveLocalX(*p, kPersonagemX, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.2f);
}

// The slide ends 0.6 s after the call (0.3 delay plus 0.3 move), just after the figure's 0.5 s.
// Displays pass LiberaCol as depois, so a tap counts only once the balloon is in place. A null
// balloon drops depois.
void TutorialMenu::BalaoEntra(engine::Transform* b, std::function<void()> depois) {
    if (!b) return;
    b->gameObject().SetActive(true);
    auto h = Tweens::MoveLocalX(*b, 0.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.3f);
    if (depois) h.OnComplete(std::move(depois));
}

void TutorialMenu::Sai(engine::Transform* t, float duracao, Ease ease, float atraso,
                       std::function<void()> depois) {
    // depois still runs without a balloon, since the closers rely on it to take the overlay down.
    if (!t) {
        if (depois) depois();
        return;
    }
    auto h = Tweens::MoveLocalX(*t, kFora, duracao).SetEase(ease).SetDelay(atraso);
    if (depois) h.OnComplete(std::move(depois));
}

void TutorialMenu::TutorialPadrao() {
    if (auto* go = tutorialGO.get()) go->SetActive(true);
    if (auto* l = lente.get()) l->PlayForward();
}

// Runs at the end of a closer's slide; hiding the overlay any earlier would cut the balloon's exit
// short.
void TutorialMenu::CompletaTira() {
    if (auto* go = tutorialGO.get()) go->SetActive(false);
    temTutorial = false;
}

void TutorialMenu::Distorcao() {
    if (auto* d = distorcao.get()) d->Play();
    Toca(explosao.get());
}

// The displays.

void TutorialMenu::AbreTutorialPersonagem() {
    temTutorial = true;
    TutorialPadrao();
    Toca(somIn.get());
    const auto liberaCol = [self = engine::Ref<TutorialMenu>(this)] {
        if (auto* t = self.get()) t->LiberaCol();
    };
    switch (tutorial) {
        case 0:
            SetaTexto(texto.get(), "tutorial1");
            PersonagemEntra();
            BalaoEntra(balao.get(), liberaCol);
            break;
        case 10:
            // The hook replaces the default, so ControlaXP is touched only when none is set.
            if (escondeTravaXP) {
                escondeTravaXP();
            } else if (auto* xp = ControlaXP::Instance.get()) {
                if (auto* trava = xp->trava.get()) trava->SetActive(false);
            }
            SetaTexto(texto.get(), "tutorial10");
            PersonagemEntra();
            BalaoEntra(balao.get(), liberaCol);
            break;
        case 30:
            DesligaCol();
            SetaTexto(texto.get(), "tutorial30");
            // No figure enters at this step, so the balloon gets its own height and starts off
            // screen at x 1400. The hand points at pivotMapa, not at the lifted button itself.
            if (auto* b = balao.get()) b->setLocalPosition({kFora, -300.0f, 0.0f});
            Levanta(botaoMapa.get());
            if (auto* p = pivotMapa.get()) Mao(p->position());
            BalaoEntra(balao.get(), liberaCol);
            break;
        case 51: {
            DesligaCol();
            // Moved to 52 before the balloon starts, because its callback tests the step: at 51
            // LiberaCol would enable the tap area, at 52 it leaves it off. The save keeps 51, so a
            // restart shows this display again.
            Passo(52, false);
            // Step 50 closes through TiraTutorial, which slides out balao and not this balloon, so
            // it may still be at x 0 when the overlay comes back.
            if (auto* b = balaoLoja.get()) b->setLocalPosition({kFora, 0.0f, 0.0f});
            SetaTexto(texto.get(), "tutorial51");
            // The hovercraft power-up is given at level 1.
            SaveGame::Instance().Save<int32_t>("nivelHovercraft", 1);
            // The wait lets the balloon finish its 0.6 s entry before the button is lifted and the
            // hand drawn to it.
            StartCoroutine(Depois(0.75f, [self = engine::Ref<TutorialMenu>(this)] {
                if (auto* t = self.get()) {
                    t->Levanta(t->botaoPersonagens.get());
                    t->TutorialPersonagens();
                }
            }));
            PersonagemEntra();
            BalaoEntra(balao.get(), liberaCol);
            break;
        }
        // LiberaCol refuses step 90, so the callback below leaves the tap area off and only the
        // lifted button is left to press.
        case 90:
            DesligaCol();
            SetaTexto(texto.get(), "tutorial90");
            Levanta(botaoCarros.get());
            StartCoroutine(Depois(0.3f, [self = engine::Ref<TutorialMenu>(this)] {
                if (auto* t = self.get())
                    if (auto* b = t->botaoCarros.get()) t->Mao(b->position());
            }));
            PersonagemEntra();
            BalaoEntra(balao.get(), liberaCol);
            break;
        default:
            break;
    }
}

void TutorialMenu::AbreTutorialLoja() {
    temTutorial = true;
    TutorialPadrao();
    // Capturing `this` is enough here because aponta is called before this method returns. The
    // Entra callback runs later, so it holds Refs to both the menu and the button.
    const auto aponta = [this](engine::Transform* botao, const char* chave) {
        DesligaCol();
        SetaTexto(textoLoja.get(), chave);
        Levanta(botao);
        Entra(botao, [self = engine::Ref<TutorialMenu>(this), b = engine::Ref<engine::Transform>(botao)] {
            if (auto* t = self.get())
                if (auto* x = b.get()) t->Mao(x->position());
        });
    };
    if (tutorial == 40)
        aponta(botaoDrones.get(), "tutorial40");
    else if (tutorial == 50)
        aponta(botaoLoja.get(), "tutorial50");
    Toca(somIn.get());
    BalaoEntra(balaoLoja.get());
}

// At a step other than 70 the balloon still comes in, but with the text it already had and no
// control lifted.
void TutorialMenu::AbreTutorialMissoes() {
    temTutorial = true;
    TutorialPadrao();
    if (tutorial == 70) {
        DesligaCol();
        SetaTexto(textoMissoes.get(), "tutorial70");
        auto* botao = botaoMissoes.get();
        Levanta(botao);
        Entra(botao, [self = engine::Ref<TutorialMenu>(this)] {
            if (auto* t = self.get())
                if (auto* b = t->botaoMissoes.get()) t->Mao(b->position());
        });
    }
    Toca(somIn.get());
    BalaoEntra(balaoMissoes.get());
}

void TutorialMenu::AbreTutorialMecanico() {
    temTutorial = true;
    TutorialPadrao();
    if (auto* m = mecanico.get()) m->gameObject().SetActive(true);
    Toca(somIn.get());
    // Outside step 80 only the overlay, the figure's object and the sound are used; nothing is
    // lifted and no gold is given.
    if (tutorial != 80) return;
    DesligaCol();
    auto* botao = botaoPowerUps.get();
    Levanta(botao);
    Entra(botao);
    SetaTexto(texto.get(), "tutorial80");
    if (botao) Mao(botao->position());
    // Enough gold for the first vehicle power-up: its whole price, whatever the wallet already holds.
    if (primeiroPrecoVeiculo) {
        // With a price of 500 and 200 in the wallet, AtualizaOuro receives 500, not the missing
        // 300. A wallet of 500 or more is left alone.
        const int preco = primeiroPrecoVeiculo();
        if (auto* ouro = ControlaOuro::Instance.get(); ouro && ouro->ouroAtual < preco)
            ouro->AtualizaOuro(preco);
    }
    if (auto* m = mecanico.get())
        Tweens::MoveLocalX(*m, kPersonagemX, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.2f);
    BalaoEntra(balao.get());
}

// The closers.

void TutorialMenu::TiraTutorial() {
    if (auto* l = lente.get()) l->PlayReverse();
    Sai(balao.get(), 0.2f, Ease::Linear, 0.0f, [self = engine::Ref<TutorialMenu>(this)] {
        if (auto* t = self.get()) t->CompletaTira();
    });
}

// The lens is not played back here; at step 40 MudaTutorial has already done it.
void TutorialMenu::TiraTutorialLoja() {
    Sai(balaoLoja.get(), 0.2f, Ease::Linear, 0.0f, [self = engine::Ref<TutorialMenu>(this)] {
        if (auto* t = self.get()) t->CompletaTira();
    });
}

// CompletaTira is not called, so temTutorial also stays true until step 81 closes with
// TiraTutorial.
void TutorialMenu::TiraTutorialMecanico() {
    if (auto* l = lente.get()) l->PlayReverse();
    // The overlay stays: the power-ups screen's vehicle button is lifted above it next.
    Sai(mecanico.get(), 0.2f, Ease::Linear);
    Sai(balao.get(), 0.2f, Ease::Linear);
    Devolve(botaoPowerUps.get(), paiPowerUps.get());
}
