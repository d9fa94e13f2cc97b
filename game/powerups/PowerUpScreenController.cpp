/*
 * Draws the shop's rows and moves the dialog in and out. Seta parks the container off screen,
 * GetOpenAnimation slides it in, and the end of that slide asks ControlaTelaPowerUps for its
 * tutorial step. SetaLinha repaints one row from the price and level it is given and stores
 * neither, so the caller has to call it again after a purchase. Buy taps and closing go out as
 * events.
 */
#include "game/powerups/PowerUpScreenController.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/powerups/ControlaTelaPowerUps.h"

namespace {

void Mostra(const engine::Ref<engine::GameObject>& go, bool ligado) {
    if (auto* g = go.get()) g->SetActive(ligado);
}

void Liga(const engine::Ref<engine::ui::TapArea>& t, bool ligado) {
    if (auto* c = t.get()) c->setEnabled(ligado);
}

}  // namespace

void PowerUpScreenController::Close() {
    // A second call during the closing is ignored, so the OnClose listeners are not run twice for
    // one closing.
    if (IsClosing()) return;
    OnClose.Invoke();
    PromptInstance::Close();
}

engine::TweenHandle PowerUpScreenController::GetOpenAnimation() {
    // The slide ends the opening itself: no tween goes back to the base's finished-opening step.
    if (auto* c = container.get())
        engine::Tweens::MoveLocalX(*c, 0.0f, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self = engine::Ref<PowerUpScreenController>(this)] {
                // The slide takes 0.3 s, so the dialog is looked up again through a Ref in case it
                // has gone meanwhile.
                if (auto* s = self.get()) s->Tutorial();
            });
    return {};
}

engine::TweenHandle PowerUpScreenController::GetCloseAnimation() {
    if (auto* t = tween.get()) t->PlayReverse();
    auto* c = container.get();
    if (!c) return {};
    return engine::Tweens::MoveLocalX(*c, kFora, 0.3f);
}

void PowerUpScreenController::Seta(int32_t fase, bool soOuro) {
    faseAtual = fase;
    // With soOuro the container and the fade stay as they are and just the stage is updated.
    if (soOuro) return;
    if (auto* c = container.get()) c->setLocalPosition({kFora, -250, 0});
    if (auto* t = tween.get()) t->PlayForward();
}

void PowerUpScreenController::SetaLinha(PowerUpTipo tipo, int32_t valor, int32_t nivel, bool comprado) {
    auto& l = linha(tipo);
    // Level 3 colours bars 0, 1 and 2; the second bound keeps a level above 10 inside the array.
    // Bars above the level are not repainted.
    for (int i = 0; i < nivel && i < kNivelMaximo; ++i)
        if (auto* b = l.barras[size_t(i)].get()) b->setColor(corNivelMaximo);
    // Buying level 4 pops bar 3; the range test keeps nivel - 1 between 0 and 9.
    if (comprado && nivel >= 1 && nivel <= kNivelMaximo) {
        if (auto* b = l.barras[size_t(nivel - 1)].get()) {
            b->transform().setLocalScale(engine::Vector3::zero);
            engine::Tweens::Scale(b->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        }
        if (auto* p = l.particula.get()) p->Play();
        if (auto* s = l.som.get()) s->Play();
    }
    if (auto* v = l.valorTexto.get())
        v->setText(valor == ControlaTelaPowerUps::kSemPreco ? "" : std::to_string(valor));
    if (auto* n = l.nivelTexto.get()) n->setText(std::to_string(nivel) + "/" + std::to_string(kNivelMaximo));

    // This has to come before the level 10 and no-price cases: it may turn the tap area on, and
    // they must be able to turn it off again.
    if (tipo == PowerUpTipo::veiculo) {
        const bool travado = ServicosDoMenu::PassoTutorial() < ControlaTelaPowerUps::kPassoVeiculo;
        Mostra(l.cadeado, travado);
        Liga(l.col, !travado);
        if (auto* v = l.valorTexto.get()) v->gameObject().SetActive(!travado);
    }
    if (nivel >= kNivelMaximo) {
        Mostra(l.containerPreco, false);
        Mostra(l.nivelMaximo, true);
        if (auto* f = l.fundo.get()) f->setColor(corNivelMaximo);
        if (auto* b = l.botao.get()) b->setColor(engine::Color(0, 0, 0, 1));
        Liga(l.col, false);
    } else if (valor == ControlaTelaPowerUps::kSemPreco) {
        // Nothing to sell: no price and no buy tap.
        Mostra(l.containerPreco, false);
        Liga(l.col, false);
    }
}

void PowerUpScreenController::SetaNotificacao(PowerUpTipo tipo, bool mostra) {
    Mostra(linha(tipo).notificacao, mostra);
}

void PowerUpScreenController::Inicia() {
    // Uses the stage stored by Seta, so Seta has to run first. Stage 6 still locks the hovercraft,
    // stage 7 does not.
    if (faseAtual <= ControlaTelaPowerUps::kUltimaFaseSemHovercraft) {
        auto& h = linha(PowerUpTipo::hovercraft);
        Mostra(h.cadeado, true);
        Liga(h.col, false);
        if (auto* v = h.valorTexto.get()) v->gameObject().SetActive(false);
    }
    OnFinishOpening.Invoke();
}

void PowerUpScreenController::ClicaCompra(PowerUpTipo tipo) {
    if (OnClickCompra.Count() > 0) OnClickCompra.Invoke(tipo);
}

void PowerUpScreenController::Fecha() {
    Close();
}

void PowerUpScreenController::Tutorial() {
    if (auto* c = ControlaTelaPowerUps::Instance.get()) c->Tutorial();
}
