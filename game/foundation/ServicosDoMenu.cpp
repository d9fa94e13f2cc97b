/*
 * Asks the registered hook first and falls back to the saved step or the scene loader, so a
 * tutorial step and a started run are available even when no screen has registered.
 */
#include "game/foundation/ServicosDoMenu.h"

#include "engine/core/SceneManager.h"
#include "game/foundation/SaveGame.h"

int ServicosDoMenu::PassoTutorial() {
    if (passoTutorial) return passoTutorial();
    return SaveGame::Instance().Load<int32_t>("tutorial", 0);
}

void ServicosDoMenu::Jogar() {
    if (jogar) {
        jogar();
        return;
    }
    engine::SceneManager::LoadScene("Gameplay");
}

// The hooks are static and outlive a single test, so a hook added to the class needs its line here
// too or it carries over into the next test.
void ServicosDoMenu::Reset() {
    passoTutorial = nullptr;
    avancaTutorial = nullptr;
    abaAtual = nullptr;
    centraMenu = nullptr;
    jogar = nullptr;
    atualizaNotificacoesOuro = nullptr;
    atualizaNotificacoesGema = nullptr;
    powerUpsSeta = nullptr;
    dronesAtualizaPossibilidade = nullptr;
    fechaRewarded = nullptr;
    pegaPremioEvento = nullptr;
    promoAberta = nullptr;
    fechaPromo = nullptr;
    escondeTravaOffline = nullptr;
    centraOfertaEspecial = nullptr;
    checaBauFree = nullptr;
    checaBauGemas = nullptr;
    menu = nullptr;
}
