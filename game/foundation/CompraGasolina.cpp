/*
 * Trades gems for one unit of fuel through the gem and fuel singletons. Too few gems slides the
 * second panel in; a completed purchase closes the prompt and shakes the fuel icon. OnEnable has
 * to come first, since it records the icon position that Ajusta puts back.
 */
#include "game/foundation/CompraGasolina.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/ui/Prompt.h"

void CompraGasolina::OnEnable() {
    // A failed purchase leaves the panels swapped, so each enable puts them back, the second one
    // 1400 to the side.
    if (auto* t = tela1.get()) t->setLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto* t = tela2.get()) t->setLocalPosition({1400.0f, 0.0f, 0.0f});
    if (auto* c = custoGasol.get()) c->setText(std::to_string(valorGasolina));
    if (auto* i = iconeGasol.get()) posGasol = i->localPosition();
}

void CompraGasolina::Comprar() {
    auto* gemas = ControlaGemas::Instance.get();
    if (!gemas) return;
    if (gemas->gemaAtual < valorGasolina) {
        if (auto* prompt = Prompt::Instance.get()) {
            prompt->MudaAltura(kAlturaSemGemas);
            if (auto* titulo = prompt->tituloTexto.get())
                titulo->setText(engine::Localization::Get("semGemas"));
        }
        if (auto* t = tela1.get())
            engine::Tweens::MoveLocalX(*t, -1400.0f, 0.5f).SetEase(engine::Ease::OutBack);
        if (auto* t = tela2.get()) engine::Tweens::MoveLocalX(*t, 0.0f, 0.5f).SetEase(engine::Ease::OutBack);
        return;
    }
    auto* gasolina = ControlaGasolina::Instance.get();
    // Checked before any gems are taken, so a full tank costs nothing.
    if (!gasolina || gasolina->qtdGasolina >= gasolina->qtdMaxima) return;
    gasolina->UsaGasolina(1, true);
    gemas->AtualizaGemas(-valorGasolina);
    if (auto* prompt = Prompt::Instance.get()) prompt->Fechar();
    if (auto* icone = iconeGasol.get()) {
        engine::Tweens::ShakePosition(*icone, 0.5f, 10.0f, 25.0f, 50.0f, true)
            .SetDelay(0.25f)
            .OnComplete([self = engine::Ref<CompraGasolina>(this)] {
                // The shake ends after Comprar has returned, so the dialog may be gone by then.
                if (auto* s = self.get()) s->Ajusta();
            });
    }
}

void CompraGasolina::Ajusta() {
    if (auto* i = iconeGasol.get()) i->setLocalPosition(posGasol);
}
