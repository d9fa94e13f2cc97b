/*
 * Switches between the five tabs of the menu, by tap or by dragging the pager, and keeps tutorial,
 * history and badges in step. Both ways meet in Clique: a tap centres the pager first, and its
 * callback Centralizado records the screen and calls Clique again as a drag, nested in the first
 * call. The new tab then goes through Seleciona and the old one through Deseleciona.
 * qualBotaoAtual changes last, because the selection code reads it as the previous tab. Instance
 * and ServicosDoMenu give other code access to the first menu that wakes.
 */
#include "game/menus/ControlaMenu.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/menus/DragMenu.h"
#include "game/menus/MaoTutorial.h"
#include "game/menus/TutorialMenu.h"
#include "game/run/ControleFases.h"
#include "game/ui/Prompt.h"
#include "sdk/analytics/AnalyticsManager.h"

engine::Ref<ControlaMenu> ControlaMenu::Instance;
engine::Event<int> ControlaMenu::OnChangeMenuEvent;

namespace {

using engine::Ease;
using engine::Tweens;

// The running tutorial has the current step; the save is asked only when there is none, and a
// missing entry counts as step 0.
int PassoTutorial() {
    if (auto* t = TutorialMenu::Instance.get()) return t->tutorial;
    return SaveGame::Instance().Load<int32_t>("tutorial", 0);
}

// Standard exceptions end here, so a failed event does not break off the tab change that sent it.
void LogEvent(const char* evento) {
    try {
        Zendrel::Analytics::AnalyticsManager::Instance().LogEvent(evento);
    } catch (const std::exception& e) {
        // A manager not ready yet has handed the event to its loggers already.
        engine::Log::Info(std::string("ControlaMenu: ") + evento + ": " + e.what());
    }
}

void Play(engine::ui::WidgetTween* tween, bool forward) {
    if (tween) tween->Play(forward);
}

void Escala(engine::Transform* t, float alvo, Ease ease, float atraso = 0.0f) {
    if (t) Tweens::Scale(*t, alvo, ControlaMenu::kDuracao).SetEase(ease).SetDelay(atraso);
}

}  // namespace

// References that are not set appear as null entries, which Play skips, so a tab need not have all
// eleven animations.
std::array<engine::ui::WidgetTween*, 11> ControlaMenu::Aba::Tweens() const {
    return {larguraBotao.get(), alturaBotao.get(),  larguraBGBotao.get(), alturaBGBotao.get(),
            corBotao.get(),     corIcone.get(),     CorTexto.get(),       larguraIcone.get(),
            alturaIcone.get(),  larguraFundo.get(), alturaFundo.get()};
}

// The history works on pointers to this object's own members, so it must not be used after the
// menu is gone. That is why the service hands out null once the reference is empty. A second menu
// prepares its history but does not publish it.
void ControlaMenu::Awake() {
    if (!Instance) Instance = this;
    historico_.memoriaMenus = &memoriaMenus;
    historico_.contagemMemoria = &contagemMemoria;
    historico_.back = &back;
    historico_.clique = [self = engine::Ref<ControlaMenu>(this)](int q, bool drag) {
        if (auto* m = self.get()) m->Clique(q, drag);
    };
    if (Instance.get() == this) {
        ServicosDoMenu::menu = [self = engine::Ref<ControlaMenu>(this)]() -> HistoricoDoMenu* {
            auto* m = self.get();
            return m ? &m->historico_ : nullptr;
        };
    }
}

void ControlaMenu::Start() {
    woosh = GetComponent<engine::AudioSource>();
    // Entry 0 is a placeholder and no tab. contagemMemoria stays the index of the last entry:
    // after the first screen, tab 3 for example, the list is {0, 3} and the count is 1.
    memoriaMenus = {0};
    contagemMemoria = 0;
    if (auto* c = centro.get()) {
        // The callback must be set before Recenter below, or the first screen would not be
        // recorded.
        c->onCenter = [self = engine::Ref<ControlaMenu>(this)](engine::GameObject* tela) {
            if (auto* m = self.get()) m->Centralizado(tela);
        };
        // As the pager does when it wakes: the screen it shows (home) is centred, and so is the first screen
        // reached, the one the back key never steps back from.
        c->Recenter();
    }
}

// Only the published menu withdraws the shared entries; a duplicate being destroyed leaves them
// alone.
void ControlaMenu::OnDestroy() {
    if (Instance.get() == this) {
        Instance.reset();
        ServicosDoMenu::menu = nullptr;
    }
}

// Called when the pager settles on a screen. A screen already current is ignored, so centring it
// again adds no history entry and plays no sound.
void ControlaMenu::Centralizado(engine::GameObject* tela) {
    auto* drag = tela ? tela->GetComponent<DragMenu>() : nullptr;
    if (!drag) {
        engine::Log::Warning("ControlaMenu: the centred screen has no DragMenu");
        return;
    }
    const int aba = drag->qualTela;
    if (aba == qualTelaAtual) return;
    qualTelaAtual = aba;
    // While back is set the move itself comes from the history, and recording it would make the
    // list grow with each step back.
    if (!back) {
        memoriaMenus.push_back(aba);
        ++contagemMemoria;
    }
    Clique(aba, true);
    if (auto* w = woosh.get()) w->Play();
}

// Carries out a tab change. A tap that changes the screen passes here twice: from 3 to 5, the
// nested call selects 5, deselects 3 and sets qualBotaoAtual to 5; the outer call then selects 5
// again and deselects nothing. Listeners of OnChangeMenuEvent are therefore called twice and must
// bear it.
void ControlaMenu::Clique(int qualBotao, bool drag) {
    // A history entry or a binding outside the bar would index past the screens.
    if (qualBotao < 1 || qualBotao > kAbas) {
        engine::Log::Warning("ControlaMenu: no tab " + std::to_string(qualBotao) + "; ignored");
        return;
    }
    if (!drag) {
        // The pager's centring calls Centralizado at once, and so Clique(qualBotao, true), nested.
        if (auto* c = centro.get()) c->CenterOn(telaCentralizada[size_t(qualBotao - 1)].get());
    }
    OnChangeMenuEvent.Invoke(qualBotao);
    for (int k = 1; k <= kAbas; ++k) {
        if (k == qualBotao)
            Seleciona(k, drag);
        else if (qualBotaoAtual == k)
            Deseleciona(k);
    }
    // Each row of kLayout holds the x positions of all five buttons for one selected tab, so the
    // whole bar moves at once.
    const auto& linha = kLayout[size_t(qualBotao - 1)];
    for (size_t k = 0; k < size_t(kAbas); ++k) {
        if (auto* b = abas[k].botao.get()) Tweens::MoveLocalX(*b, linha[k], kDuracao);
    }
    // Set last: Seleciona and the loop above compare against the tab being left.
    qualBotaoAtual = qualBotao;
}

// Tabs are numbered from 1 and the arrays from 0, hence the - 1. Deseleciona is the counterpart,
// and an element animated here needs its way back there.
void ControlaMenu::AnimaSelecao(int aba) {
    Aba& a = abas[size_t(aba - 1)];
    for (engine::ui::WidgetTween* t : a.Tweens())
        Play(t, true);
    if (auto* i = a.icone.get())
        Tweens::MoveLocalY(*i, kIconeSelecionadoY[size_t(aba - 1)], kDuracao).SetEase(Ease::OutBack);
    for (auto* seta : {a.setaEsq.get(), a.setaDir.get()}) {
        if (!seta) continue;
        // The arrows start from zero each time and grow after a tenth of a second, behind the rest
        // of the animation.
        seta->setLocalScale(engine::Vector3::zero);
        Escala(seta, 1.0f, Ease::OutBack, 0.1f);
    }
    if (auto* l = a.texto.get()) {
        Tweens::MoveLocalY(l->transform(), textSelectedPositionY, kDuracao).SetEase(Ease::OutBack);
        Escala(&l->transform(), textSelectedScale, Ease::OutBack);
    }
    if (auto* s = a.spriteBotao.get()) s->setSpriteName(kSpriteSelecionado);
    // The badge is shrunk but stays active, because Deseleciona brings back only badges that are
    // still active.
    if (auto* n = a.notificacao.get(); n && n->gameObject().activeSelf()) {
        Tweens::MoveLocalX(*n, 155.0f, kDuracao);
        Escala(n, 0.0f, Ease::Linear);
    }
}

void ControlaMenu::Deseleciona(int aba) {
    Aba& a = abas[size_t(aba - 1)];
    for (engine::ui::WidgetTween* t : a.Tweens())
        Play(t, false);
    if (auto* i = a.icone.get())
        Tweens::MoveLocalY(*i, iconDeselectedPositionY, kDuracao).SetEase(Ease::Linear);
    for (auto* seta : {a.setaEsq.get(), a.setaDir.get()})
        Escala(seta, 0.0f, Ease::Linear);
    if (auto* l = a.texto.get()) {
        Tweens::MoveLocalY(l->transform(), textDeselectedPositionY, kDuracao).SetEase(Ease::InBack);
        Escala(&l->transform(), textDeselectedScale, Ease::InBack);
    }
    if (auto* s = a.spriteBotao.get()) s->setSpriteName(kSpriteNormal);
    if (auto* n = a.notificacao.get(); n && n->gameObject().activeSelf()) {
        Tweens::MoveLocalX(*n, 85.0f, kDuracao);
        Escala(n, 1.0f, Ease::Linear);
    }
    // Leaving the missions tab disarms the dialog, so a later visit has to arm it again. The
    // balloon returns unless it announces a new mission.
    if (aba == 4) {
        abreMissao = false;
        if (auto* b = balao4.get(); b && b->gameObject().activeSelf() && !ehNovaMissao)
            Escala(b, 1.0f, Ease::OutBack);
    } else if (aba == 5) {
        Escala(specialPromoOfferTimer.get(), 1.0f, Ease::Linear);
    }
}

// Hides the hand before the step changes, so that the new step can show its own.
void ControlaMenu::AvancaTutorial() {
    if (auto* t = TutorialMenu::Instance.get()) {
        t->EscondeMao();
        t->MudaTutorial();
    }
}

// Runs the selection and the tutorial steps tied to each tab. The step is read afresh on each run,
// so the second run of a tap sees the step the first one moved to.
void ControlaMenu::Seleciona(int aba, bool drag) {
    const int passo = PassoTutorial();
    switch (aba) {
        case 1: {
            AnimaSelecao(1);
            if (passo == 12) AvancaTutorial();
            const auto* fases = ControleFases::Instance.get();
            // Asked again instead of using passo, since the line above may have advanced the
            // tutorial. Step 90 moves on here only with stage group 1 and car 1, which is also the
            // default for a save without a car.
            if (PassoTutorial() == 90 && fases && fases->estagio == 1 &&
                SaveGame::Instance().Load<int32_t>("carroAtual", 1) == 1)
                AvancaTutorial();
            break;
        }
        case 2:
            AnimaSelecao(2);
            if (passo == 40) {
                AvancaTutorial();
                if (auto* t = TutorialMenu::Instance.get())
                    if (auto* p = t->pularTutorial.get()) p->SetActive(false);
            }
            break;
        case 3:
            // The outer call of a tap comes with 3 already current, and this keeps the animation
            // from starting over.
            if (qualBotaoAtual != 3) AnimaSelecao(3);
            if (passo == 20) AvancaTutorial();
            if (PassoTutorial() == 51) {
                if (auto* t = TutorialMenu::Instance.get()) {
                    if (auto* m = t->maoCorrida.get())
                        Tweens::Scale(m->transform(), 0.0f, kDuracao).SetEase(Ease::InBack);
                    t->AbreTutorialPersonagem();
                }
            }
            break;
        case 4:
            SelecionaMissoes(drag);
            break;
        case 5:
            SelecionaLoja(drag);
            break;
        default:
            break;
    }
}

// Opens nothing when a needed object or a mission is missing. With podeFechar false, the frame's
// own flag is left as Abrir set it.
void ControlaMenu::AbreDialogoMissao(bool podeFechar) {
    auto* frame = Prompt::Instance.get();
    auto* conteudo = promptMissao.get();
    const auto* variaveis = VariaveisDeJogo::Instance.get();
    // The mission dialog's layout does not take Korean text.
    if (!frame || !conteudo || !variaveis || !variaveis->temMissao ||
        engine::Localization::language() == "Korean")
        return;
    // The flag is raised after Abrir so that opening the frame cannot overwrite it.
    frame->Abrir(*conteudo, "missaoPrincipal", kAlturaMissao, false);
    if (podeFechar) frame->podeFechar = true;
}

// A tap from another tab runs this twice: the nested run animates the tab, the outer one finds 4
// current and arms abreMissao. The next tap on the tab opens the dialog. After arriving by drag
// nothing is armed yet, so the first tap arms it and the second opens it.
void ControlaMenu::SelecionaMissoes(bool drag) {
    if (abreMissao) AbreDialogoMissao(true);
    if (qualBotaoAtual == 4) {
        abreMissao = true;
        // The badge is moved and shrunk in both cases.
        if (auto* n = abas[3].notificacao.get(); n && n->gameObject().activeSelf()) {
            Tweens::MoveLocalX(*n, 155.0f, kDuracao);
            Escala(n, 0.0f, Ease::Linear);
        }
    } else {
        AnimaSelecao(4);
        if (auto* b = balao4.get(); b && b->gameObject().activeSelf()) {
            Escala(b, 0.0f, Ease::InBack);
            // A new mission opens its dialog on arrival, without the permission to close that a
            // tap gives. Clearing the flag keeps it to one time.
            if (ehNovaMissao) {
                if (auto* f = fundo4.get()) f->SetActive(false);
                ehNovaMissao = false;
                AbreDialogoMissao(false);
            }
        }
    }
    if (PassoTutorial() == 70) AvancaTutorial();
    // A tap reaches this with drag true only through the nested call, so one arrival sends one
    // event.
    if (drag) LogEvent("mission_show");
}

// The promotion part runs only while fundo5 is active and switches it off, so the second run of a
// tap skips it and the offer is centred once.
void ControlaMenu::SelecionaLoja(bool drag) {
    AnimaSelecao(5);
    if (auto* f = fundo5.get(); f && f->activeSelf()) {
        f->SetActive(false);
        Escala(balao5.get(), 0.0f, Ease::InBack);
        SaveGame::Instance().Save("viuPromo", true);
        if (ServicosDoMenu::centraOfertaEspecial) ServicosDoMenu::centraOfertaEspecial();
    }
    if (PassoTutorial() == 50) AvancaTutorial();
    // The offer timer is hidden while the shop is open; Deseleciona scales it back to 1.
    Escala(specialPromoOfferTimer.get(), 0.0f, Ease::Linear);
    if (drag) LogEvent("shop_show");
}
