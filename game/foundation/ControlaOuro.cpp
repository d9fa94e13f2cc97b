/*
 * Forwards the gold wallet's life cycle and updates to its base class, then calls whichever menu
 * hooks are set.
 */
#include "game/foundation/ControlaOuro.h"

#include "game/foundation/ServicosDoMenu.h"

engine::Ref<ControlaOuro> ControlaOuro::Instance;

ControlaOuro::ControlaOuro() : CarteiraContada("ouro", {0.6f, 1.6f, 0.6f, 0.4f}) {}

void ControlaOuro::Awake() {
    // A second wallet still loads but does not take over Instance.
    if (!Instance) Instance = this;
    Carrega();
}

void ControlaOuro::Start() {
    PrimeiroQuadro();
}

void ControlaOuro::AtualizaOuro(int qtdOuro) {
    Atualiza(qtdOuro);
    if (ServicosDoMenu::atualizaNotificacoesOuro) ServicosDoMenu::atualizaNotificacoesOuro();
    if (ServicosDoMenu::powerUpsSeta) ServicosDoMenu::powerUpsSeta(1);
}
