/*
 * Places the two panels at once or slides both left by the same distance; MostraConfirmacao goes
 * first, as it sets their starting positions.
 */
#include "game/liveops/PaineisDeCompra.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/ui/Prompt.h"

void PaineisDeCompra::MostraConfirmacao(engine::Transform* tela1, engine::Transform* tela2) {
    if (tela1) tela1->setLocalPosition({0.0f, 0.0f, 0.0f});
    if (tela2) tela2->setLocalPosition({kFora, 0.0f, 0.0f});
}

void PaineisDeCompra::MostraSemGemas(engine::Transform* tela1, engine::Transform* tela2) {
    // OutBack carries the panel slightly past its target before it settles there.
    if (tela1) engine::Tweens::MoveLocalX(*tela1, -kFora, kDuracao).SetEase(engine::Ease::OutBack);
    if (tela2) engine::Tweens::MoveLocalX(*tela2, 0.0f, kDuracao).SetEase(engine::Ease::OutBack);
    if (auto* p = Prompt::Instance.get())
        if (auto* titulo = p->tituloTexto.get()) titulo->setText(engine::Localization::Get("semGemas"));
}
