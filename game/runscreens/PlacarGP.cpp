#include "game/runscreens/PlacarGP.h"

#include "game/run/ControlaGameplay.h"

namespace {

// Set only when it changed: a label lays its text out again at every set.
void Texto(const engine::Ref<engine::ui::Label>& l, std::string& mostrado, const std::string& t) {
    auto* label = l.get();
    if (!label || mostrado == t) return;
    mostrado = t;
    // The roster's names are data, shown as they are, never read as markup.
    label->setPlainText(t);
}

}  // namespace

void PlacarGP::Start() {
    Mostra();
}

void PlacarGP::LateUpdate() {
    Mostra();
}

void PlacarGP::Mostra() {
    auto* g = gameplay.get();
    if (!g) return;
    Texto(varsk, varsk_, g->varskTexto);
    Texto(nomeRival, nome_, g->nomeRivalAtual);
    Texto(varskRival, varskRival_, g->varskRivaisTexto);
    if (auto* f = fotoRival.get(); f && !g->fotoRivalAtual.empty() && f->spriteName() != g->fotoRivalAtual)
        f->setSpriteName(g->fotoRivalAtual);
}
