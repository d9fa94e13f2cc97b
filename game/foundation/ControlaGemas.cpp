/*
 * Forwards the gem wallet's life cycle and updates to its base class, then signals the menu.
 */
#include "game/foundation/ControlaGemas.h"

#include "game/foundation/ServicosDoMenu.h"

engine::Ref<ControlaGemas> ControlaGemas::Instance;

ControlaGemas::ControlaGemas() : CarteiraContada("gemas", {0.3f, 2.2f, 0.3f, 0.3f}) {}

void ControlaGemas::Awake() {
    // First to wake wins; a later one leaves Instance alone.
    if (!Instance) Instance = this;
    Carrega();
}

void ControlaGemas::Start() {
    PrimeiroQuadro();
}

void ControlaGemas::AtualizaGemas(int qtdGemas) {
    Atualiza(qtdGemas);
    if (ServicosDoMenu::atualizaNotificacoesGema) ServicosDoMenu::atualizaNotificacoesGema();
}
