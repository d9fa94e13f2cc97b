/*
 * Builds the home's play button and hands the Jogar component the pieces it works with: tap area,
 * sound, overlay, arrows, lock and the out-of-fuel prompt. Those pieces hang under the button,
 * except the prompt, which the caller supplies, and the lock, which sits on the menu itself.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/runscreens/Jogar.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::menu {

namespace {
constexpr int kProfundidade = 1;
// Over the menu, under the dialogs (the stack from 50, the frame from 100).
constexpr int kProfundidadeTrava = 45;
}  // namespace

Jogar& ConstroiJogar(engine::Transform& menu, engine::Transform& semGasolina) {
    // Built with an empty handler because Jogar lives on the button's own object and cannot exist
    // before it; the real handler, which needs Jogar, replaces it below.
    auto& botao = Botao(menu, "Jogar", "botao_jogar", {0, -700, 0}, 520, 190, kProfundidade, [] {});
    auto& go = botao.gameObject();
    auto& jogar = go.AddComponent<Jogar>();
    botao.onClick.Clear();
    botao.onClick.Add([j = engine::Ref<Jogar>(&jogar)] {
        if (auto* s = j.get()) s->Clique();
    });
    jogar.col = go.GetComponent<engine::ui::TapArea>();
    jogar.som = &Som(go, "jogar");
    jogar.promptGasolina = &semGasolina;
    Localizado(go.transform(), "Rotulo", {-20, 6, 0}, kProfundidade + 2, kFonteTitulo, "jogar");
    // The fuel a run costs: the fuel wallet hides it while the tank is unlimited.
    Figura(go.transform(), "GasolinaJogar", "icone_gasolina", {190, 6, 0}, 64, 64, kProfundidade + 2);
    auto& mascara =
        Figura(go.transform(), "MascaraPlay", "botao_jogar_brilho", {}, 520, 190, kProfundidade + 1, false);
    mascara.setColor(engine::Color(1, 1, 1, 0.15f));
    jogar.mascaraPlay = &mascara.gameObject();
    auto& setas = No(go.transform(), "Setas");
    Figura(setas.transform(), "SetaEsq", "seta_esq", {-330, 0, 0}, 80, 80, kProfundidade);
    Figura(setas.transform(), "SetaDir", "seta_dir", {330, 0, 0}, 80, 80, kProfundidade);
    jogar.setasJogar = &setas.transform();
    // A child of the menu, not of the button, so moving or hiding the button leaves it alone.
    jogar.trava = &Trava(menu, "TravaJogar", kProfundidadeTrava);
    return jogar;
}

}  // namespace game::menu
