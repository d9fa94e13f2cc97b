// The tutorial's step changes: what each step's trigger does and which step follows.

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/menus/MaoTutorial.h"
#include "game/menus/TutorialMenu.h"

namespace {

using engine::Ease;
using engine::Tweens;

}  // namespace

// Last part of step 20, run 0.4 s after its trigger. Without a Play button it does nothing.
void TutorialMenu::CompletaTutorialCorrer() {
    auto* play = botaoPlay.get();
    if (!play) return;
    Levanta(play);
    // Read after the lift, because local coordinates belong to the new parent. Only x is changed,
    // so a button at (250, -400) goes to (0, -400).
    auto p = play->localPosition();
    play->setLocalPosition({0.0f, p.y, 0.0f});
    Entra(play, [self = engine::Ref<TutorialMenu>(this)] {
        if (auto* t = self.get())
            if (auto* b = t->botaoPlay.get()) t->Mao(b->position());
    });
}

// Acts on the current step and, except at 52, sets the next one before returning, so a second call
// during the animations meets the new step. Steps without a case, such as 2, 11 or 21, only play
// the two sounds: they wait for something else to move them on.
void TutorialMenu::MudaTutorial() {
    Toca(somOut.get());
    StartCoroutine(Depois(0.3f, [self = engine::Ref<TutorialMenu>(this)] {
        if (auto* t = self.get()) t->Toca(t->somIn.get());
    }));
    const auto self = engine::Ref<TutorialMenu>(this);
    switch (tutorial) {
        case 0:
            // The tap area stays off until the intro balloon has arrived, about 0.6 s later, so
            // that the tap meant for this step does not also pass the next.
            DesligaCol();
            if (auto* p = personagem.get()) Tweens::MoveLocalX(*p, kFora, 0.3f).SetEase(Ease::InQuad);
            Sai(balao.get(), 0.3f, Ease::InBack);
            BalaoEntra(balaoIntro.get(), [self] {
                if (auto* t = self.get()) t->LiberaCol();
            });
            StartCoroutine(Depois(0.5f, [self] {
                if (auto* t = self.get()) t->Distorcao();
            }));
            Passo(1, false);
            break;
        case 1:
            DesligaCol();
            SetaTexto(texto.get(), "tutorial4");
            Sai(balaoIntro.get(), 0.3f, Ease::InBack);
            PersonagemEntra();
            BalaoEntra(balao.get());
            Levanta(botaoPlay.get());
            Entra(botaoPlay.get(), [self] {
                if (auto* t = self.get())
                    if (auto* b = t->botaoPlay.get()) t->Mao(b->position());
            });
            // Steps 1 and 2 are not saved here, so a restart before a later step is saved begins
            // again at 0.
            Passo(2, false);
            break;
        case 10:
            DesligaCol();
            // 11 while the balloon goes out and comes back with the next text.
            Passo(11, false);
            // The same balloon is reused, so its text changes only once it is off screen, 0.6 s
            // from now (0.3 delay plus 0.3 slide).
            Sai(balao.get(), 0.3f, Ease::OutBack, 0.3f, [self] {
                auto* t = self.get();
                if (!t) return;
                t->SetaTexto(t->texto.get(), "tutorial11");
                t->BalaoEntra(t->balao.get());
                t->Levanta(t->botaoCarros.get());
                t->Entra(t->botaoCarros.get(), [self] {
                    if (auto* u = self.get())
                        if (auto* b = u->botaoCarros.get()) u->Mao(b->position());
                });
                // Set only when the button has been lifted; until then the step is 11, which has
                // no case here, so an early trigger cannot skip ahead.
                t->Passo(12, false);
            });
            break;
        case 12:
            Sai(balao.get(), 0.3f, Ease::InBack);
            if (auto* p = personagem.get()) Tweens::MoveLocalX(*p, kFora, 0.3f).SetEase(Ease::InQuad);
            // Half a second covers the 0.3 s exits of the balloon and the figure, so the next
            // control is lifted after they have left.
            StartCoroutine(Depois(0.5f, [self] {
                auto* t = self.get();
                if (!t) return;
                t->SetaTexto(t->texto.get(), "tutorial11");
                t->Levanta(t->botaoUpgradeLateral.get());
                if (auto* a = t->botaoUpgradeLateralPosicaoMao.get()) t->Mao(a->position());
            }));
            Devolve(botaoCarros.get(), paiMenu.get());
            EscondeSom();
            // Undims the screen while the overlay object stays active, so the control lifted next
            // still has an active parent; step 13 dims it again.
            if (auto* l = lente.get()) l->PlayReverse();
            Passo(13, false);
            break;
        case 13:
            // The garage has saved 20 with the upgrade.
            if (auto* l = lente.get()) l->PlayForward();
            Devolve(botaoUpgradeLateral.get(), paiCarros.get());
            Levanta(botaoCorrida.get());
            Entra(botaoCorrida.get(), [self] {
                if (auto* t = self.get())
                    if (auto* b = t->botaoCorrida.get()) t->Mao(b->position());
            });
            Passo(20, false);
            break;
        case 20:
            Devolve(botaoCorrida.get(), paiMenu.get());
            StartCoroutine(Depois(0.4f, [self] {
                if (auto* t = self.get()) t->CompletaTutorialCorrer();
            }));
            Passo(21, false);
            break;
        // The step changes at once, while the balloon takes 0.2 s more to leave and take the
        // overlay down.
        case 30:
            TiraTutorial();
            Passo(31, false);
            break;
        case 40:
            DesligaCol();
            if (auto* l = lente.get()) l->PlayReverse();
            Sai(balaoLoja.get(), 0.3f, Ease::InBack);
            // Waits out the balloon's 0.3 s exit before the buy button is lifted.
            StartCoroutine(Depois(0.5f, [self] {
                auto* t = self.get();
                if (!t) return;
                t->Levanta(t->botaoCompraDrones.get());
                if (auto* b = t->botaoCompraDrones.get()) t->Mao(b->position());
            }));
            Devolve(botaoDrones.get(), paiMenu.get());
            EscondeSom();
            Passo(41, false);
            break;
        case 50:
            Devolve(botaoLoja.get(), paiMenu.get());
            TiraTutorial();
            // The race hand appears well after the closer's 0.2 s, when the overlay is already
            // down.
            StartCoroutine(Depois(3.0f, [self] {
                if (auto* t = self.get()) t->MaoCorrida();
            }));
            // Saved now, so a restart opens the display of step 51 and does not repeat this one.
            Passo(51, true);
            break;
        case 52:
            // The characters button: the chooser opens, and saves the next step when it closes.
            if (auto* m = maoPersonagem.get())
                Tweens::Scale(m->transform(), 0.0f, 0.2f).SetEase(Ease::InBack);
            // The step stays at 52 in memory and 51 in the save, so leaving before the chooser
            // saves brings the step 51 display back.
            DesligaCol();
            EscondeMao();
            Devolve(botaoPersonagens.get(), paiConfig.get());
            TiraTutorial();
            break;
        case 70:
            EscondeSom();
            Devolve(botaoMissoes.get(), paiMenu.get());
            TiraTutorial();
            Passo(71, true);
            break;
        case 80: {
            EscondeSom();
            auto* botao = botaoVeiculo ? botaoVeiculo() : nullptr;
            // The button belongs to another screen and is reached through hooks, so they are
            // tested before each use. If the screen is not open, nothing is lifted, the error is
            // logged and the step still goes to 81.
            if (powerUpsAberta && powerUpsAberta() && botao) {
                Levanta(botao);
                Mao(botao->position());
            } else {
                engine::Log::Error("Error on tutorial step 80: PowerUpScreen not opened");
            }
            Passo(81, false);
            break;
        }
        case 81: {
            // The power-ups screen has saved 82 with the purchase.
            EscondeSom();
            auto* botao = botaoVeiculo ? botaoVeiculo() : nullptr;
            auto* casa = fundoVeiculo ? fundoVeiculo() : nullptr;
            // Needs the button's home as well as the button. Without them only the return is
            // skipped; the closer below runs either way.
            if (powerUpsAberta && powerUpsAberta() && botao && casa)
                Devolve(botao, casa);
            else
                engine::Log::Error("Error on tutorial step 81: PowerUpScreen not opened");
            TiraTutorial();
            Passo(82, false);
            break;
        }
        case 90:
            EscondeSom();
            DesligaCol();
            Devolve(botaoCarros.get(), paiMenu.get());
            if (auto* l = lente.get()) l->PlayReverse();
            Sai(balao.get(), 0.3f, Ease::OutBack);
            if (auto* p = personagem.get())
                Tweens::MoveLocalX(*p, kFora, 0.3f).SetEase(Ease::InQuad).SetDelay(0.3f);
            StartCoroutine(Depois(0.5f, [self] {
                auto* t = self.get();
                if (!t) return;
                // The step is 91 by now, which LiberaCol does not refuse. If the button was
                // pressed before the balloon's 0.6 s entry ended, its callback could have enabled
                // the tap area again.
                t->DesligaCol();
                t->Levanta(t->botaoCompraCarro.get());
                if (auto* b = t->botaoCompraCarro.get()) t->Mao(b->position());
            }));
            Passo(91, false);
            break;
        case 91:
            EscondeSom();
            DesligaCol();
            Devolve(botaoCompraCarro.get(), paiCompraCarro.get());
            TiraTutorial();
            // Saves 100, which has no case here or in Inicio, so later menu openings start no
            // display.
            Passo(kFim, true);
            break;
        default:
            break;
    }
}
