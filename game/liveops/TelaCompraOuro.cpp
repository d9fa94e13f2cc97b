/*
 * Fills the card's labels, icon and confirm button in one call, skipping those not set. A later
 * copy does not replace an `Instance` already set.
 */
#include "game/liveops/TelaCompraOuro.h"

#include "engine/text/NumberFormat.h"
#include "game/liveops/GerenciaCompraEmGemas.h"

engine::Ref<TelaCompraOuro> TelaCompraOuro::Instance;

void TelaCompraOuro::Awake() {
    if (!Instance) Instance = this;
}

void TelaCompraOuro::Atualiza(int32_t ouro, int32_t gemas, const std::string& icone) {
    if (auto* l = ganhoOuroTexto.get()) l->setText(engine::NumberFormat::WithGrouping(ouro));
    if (auto* l = valorGemasTexto.get()) l->setText(std::to_string(gemas));
    if (auto* s = iconeOuro.get()) {
        s->setSpriteName(icone);
        s->MakePixelPerfect();
    }
    if (auto* b = botao.get()) {
        // The button gets the plain numbers; digit grouping is only for the label.
        b->valorGemas = gemas;
        b->ganhoOuro = ouro;
    }
}
