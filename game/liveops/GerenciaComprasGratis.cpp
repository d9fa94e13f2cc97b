/*
 * Hands out the free item of an offer set, then advances the queue. Sets 1 and 5 pay gems or gold
 * into the wallets, while sets 3 and 7 switch on a chest object of the shop page.
 */
#include "game/liveops/GerenciaComprasGratis.h"

#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/liveops/ControlaPromocoes.h"
#include "game/liveops/ControlaPromptPromo.h"
#include "game/ui/Rastros.h"

void GerenciaComprasGratis::Comprar() {
    auto* loja = promocoes ? promocoes.get() : ControlaPromocoes::Instance.get();
    auto* rastros = Rastros::Instance.get();
    // The trail starts at the button itself when no origin is set.
    auto* de = origem ? origem.get() : &transform();
    switch (fila) {
        case 1:
            if (rastros) rastros->RastroGema(*de, kGemasFila1);
            if (auto* g = ControlaGemas::Instance.get()) g->AtualizaGemas(kGemasFila1);
            break;
        case 3:
            if (auto* bau = loja ? loja->fila3Bau1.get() : nullptr) bau->SetActive(true);
            break;
        case 5:
            if (rastros) rastros->RastroOuro(*de, kOuroFila5);
            if (auto* o = ControlaOuro::Instance.get()) o->AtualizaOuro(kOuroFila5);
            break;
        case 7:
            if (auto* bau = loja ? loja->fila7Bau1.get() : nullptr) bau->SetActive(true);
            break;
        default:
            break;
    }
    // The queue advances first, as the argument, and its result tells the popup how to follow.
    if (loja) ControlaPromptPromo::UpdatePromptAfterPromoBought(loja->AtualizaPromoFilas());
}
