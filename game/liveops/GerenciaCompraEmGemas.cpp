/*
 * Sells gold for gems. Comprar passes a pack with gold on to TelaCompraOuro, and on offer set 4
 * goes through PagaOferta first. Confirmar takes the gems and adds the gold, then closes the
 * dialog after a pause, or switches to the panel for too few gems. Both payments read the wallet
 * through Gemas just before they compare it with the price.
 */
#include "game/liveops/GerenciaCompraEmGemas.h"

#include "engine/text/NumberFormat.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/liveops/ControlaPromocoes.h"
#include "game/liveops/ControlaPromptPromo.h"
#include "game/liveops/PaineisDeCompra.h"
#include "game/liveops/TelaCompraOuro.h"
#include "game/ui/Prompt.h"
#include "game/ui/Rastros.h"

void GerenciaCompraEmGemas::RegisterMethods(engine::MethodTable& m) {
    m.Add("Fechar", &GerenciaCompraEmGemas::Fechar);
}

void GerenciaCompraEmGemas::OnEnable() {
    // A button without tela1 has no dialog of its own and leaves the panels alone.
    if (tela1) PaineisDeCompra::MostraConfirmacao(tela1.get(), tela2.get());
}

void GerenciaCompraEmGemas::Start() {
    if (auto* l = textoDado.get()) l->setText(engine::NumberFormat::WithGrouping(ganhoOuro));
    if (auto* l = textoGema.get()) l->setText(std::to_string(valorGemas));
}

int32_t GerenciaCompraEmGemas::Gemas() {
    if (auto* g = ControlaGemas::Instance.get()) qtdGemasAtual = g->gemaAtual;
    return qtdGemasAtual;
}

void GerenciaCompraEmGemas::PagaOferta() {
    auto* loja = promocoes ? promocoes.get() : ControlaPromocoes::Instance.get();
    // The shop must show a queue offer, the saved queue must be this set, and its bought count
    // must still be 0; otherwise nothing is paid or changed.
    if (!loja || !loja->hasPromoFilaOffer() || ControlaPromocoes::FilaSalva() != kFilaOferta ||
        SaveGame::Instance().Load<int32_t>("promoFilasComprado", 0) != 0)
        return;
    // Tested before any change, so with too few gems the offer and its button stay as they were.
    if (Gemas() < valorGemas) return;
    if (auto* c = col.get()) c->setEnabled(false);
    const bool proxima = loja->AtualizaPromoFilas();
    auto* rastros = Rastros::Instance.get();
    if (auto* d = ControlaDroneCells::Instance.get()) {
        // The trail is just the visual part: without Rastros or an origin it is skipped and the
        // cells are still added.
        if (auto* o = origemDrone.get(); rastros && o) rastros->RastroDrone(*o, kCelulasOferta);
        d->AtualizaDroneCells(kCelulasOferta);
    }
    if (auto* o = ControlaOuro::Instance.get()) {
        if (auto* t = origemOuro.get(); rastros && t) rastros->RastroOuro(*t, ganhoOuro);
        o->AtualizaOuro(ganhoOuro);
    }
    if (auto* g = ControlaGemas::Instance.get()) g->AtualizaGemas(-valorGemas);
    qtdGemasAtual -= valorGemas;
    // The popup's copy still holds a live button: it follows the card, or closes.
    ControlaPromptPromo::UpdatePromptAfterPromoBought(proxima);
}

void GerenciaCompraEmGemas::Comprar() {
    if (fila == kFilaOferta) PagaOferta();
    if (ganhoOuro > 0)
        if (auto* tela = TelaCompraOuro::Instance.get()) tela->Atualiza(ganhoOuro, valorGemas, sprite);
}

void GerenciaCompraEmGemas::Confirmar() {
    if (Gemas() >= valorGemas) {
        if (auto* g = ControlaGemas::Instance.get()) g->AtualizaGemas(-valorGemas);
        // Keeps the local copy in step for when no wallet is there to be read: 120 gems less a
        // price of 80 leaves 40.
        qtdGemasAtual -= valorGemas;
        if (ganhoOuro > 0) {
            if (auto* r = Rastros::Instance.get()) r->RastroOuro(transform(), ganhoOuro);
            if (auto* o = ControlaOuro::Instance.get()) o->AtualizaOuro(ganhoOuro);
        }
        if (auto* c = col.get()) c->setEnabled(false);
        // The tap area stays off during this wait, so a second tap on it cannot pay again; Fechar
        // turns it back on.
        Invoke(&GerenciaCompraEmGemas::Fechar, kEsperaFechar);
        return;
    }
    PaineisDeCompra::MostraSemGemas(tela1.get(), tela2.get());
}

void GerenciaCompraEmGemas::Fechar() {
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* p = Prompt::Instance.get()) p->Fechar();
}
