/*
 * Keeps the drone cell count in memory and in the save, and redraws the bars and labels after each
 * change. Awake loads the count before Start draws it.
 */
#include "game/foundation/ControlaDroneCells.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "game/foundation/CarteiraContada.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/ServicosDoMenu.h"

engine::Ref<ControlaDroneCells> ControlaDroneCells::Instance;

void ControlaDroneCells::Awake() {
    if (!Instance) Instance = this;
    droneCellsAtual = SaveGame::Instance().Load<int32_t>("droneCells", 0);
}

void ControlaDroneCells::Start() {
    Mostra();
}

void ControlaDroneCells::AtualizaDroneCells(int qtdDroneCells) {
    const int32_t final = CarteiraContada::Soma(droneCellsAtual, qtdDroneCells);
    SaveGame::Instance().Save<int32_t>("droneCells", std::max<int32_t>(final, 0));
    droneCellsAtual = final;
    Mostra();
    // Runs once the save and the new count are in place, so the callback can read the updated
    // value; spends do not call it.
    if (qtdDroneCells > 0 && ServicosDoMenu::dronesAtualizaPossibilidade)
        ServicosDoMenu::dronesAtualizaPossibilidade();
}

void ControlaDroneCells::Mostra() {
    // 20 cells give a width of 140; from 50 cells on it stays at 350 while the label goes on
    // counting, as in "60/50".
    const float largura = std::min(kLarguraPorCelula * float(droneCellsAtual), kLarguraMaxima);
    const std::string texto = std::to_string(droneCellsAtual) + "/" + std::to_string(kCelulasPorBau);
    for (auto* b : {barra.get(), barra2.get()})
        if (b) b->setWidth(largura);
    for (auto* l : {qtdTexto.get(), qtdTexto2.get()})
        if (l) l->setText(texto);
}
