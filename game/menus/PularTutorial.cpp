/*
 * Writes the outcome of a finished tutorial straight into the save, then reloads the menu scene.
 * Start hides the button once the saved step has reached the finished one.
 */
#include "game/menus/PularTutorial.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/SaveGame.h"
#include "game/menus/TutorialMenu.h"

namespace {

// Raises an upgrade level to at least `nivel`: what the player bought before skipping stays.
void PeloMenos(SaveGame& save, const std::string& chave, int32_t nivel) {
    // A stored 5 with a minimum of 3 stays 5; a missing key counts as 0 and becomes 3.
    save.Save<int32_t>(chave, std::max(nivel, save.Load<int32_t>(chave, 0)));
}

}  // namespace

void PularTutorial::Start() {
    if (SaveGame::Instance().Load<int32_t>("tutorial", 0) >= TutorialMenu::kFinalizado)
        gameObject().SetActive(false);
}

void PularTutorial::Pular() {
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("histCarro1", 1);
    PeloMenos(save, "histArma1", 3);
    PeloMenos(save, "histLateral1", 1);
    PeloMenos(save, "histArmadura1", 2);
    PeloMenos(save, "histEspecial1", 1);
    save.Save("histCor1", cor);
    save.Save<int32_t>("carroEmUso", 1);
    save.Save<int32_t>("carroAtual", 1);
    PeloMenos(save, "armaAtual", 3);
    PeloMenos(save, "lateralAtual", 1);
    PeloMenos(save, "armaduraAtual", 2);
    PeloMenos(save, "especialAtual", 1);
    PeloMenos(save, "nivelHovercraft", 1);
    save.Save<int32_t>("tutorial", TutorialMenu::kFinalizado);
    PeloMenos(save, "nivelDrone" + std::to_string(1), 1);
    // The live tutorial holds its own copy of the step, so it is updated along with the saved one.
    // The scene loads last, after every value is written.
    if (auto* t = TutorialMenu::Instance.get()) t->tutorial = TutorialMenu::kFinalizado;
    engine::SceneManager::LoadScene("Menu");
}
