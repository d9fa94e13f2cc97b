/*
 * Counts progress for up to three achievement slots in one object that survives scene changes.
 * achievsSorteados maps a slot to an achievement number, totalAchievs maps that number to its
 * target, and reaching the target calls back into the run controller for the banner.
 */
#include "game/run/ControlaAchievsGUI.h"

#include "engine/core/GameObject.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaGameplay.h"

engine::Ref<ControlaAchievsGUI> ControlaAchievsGUI::Instance;

void ControlaAchievsGUI::Awake() {
    // A scene that brings its own copy loses it, so the progress held by the first instance stays.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ControlaAchievsGUI::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

int32_t ControlaAchievsGUI::AlvoDoSlot(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= achievsSorteados.size()) return 0;
    int32_t numero = achievsSorteados[static_cast<size_t>(index)];
    if (numero < 1 || static_cast<size_t>(numero) > totalAchievs.size()) return 0;
    // Achievement numbers start at 1: number 10 reads entry 9.
    return totalAchievs[static_cast<size_t>(numero - 1)];
}

void ControlaAchievsGUI::ContaAchiev(int32_t index, int32_t valor) {
    if (index < 0 || index > 2 || static_cast<size_t>(index) >= achievsRecolhidos.size()) return;
    auto& progresso = achievsRecolhidos[static_cast<size_t>(index)];
    int32_t alvo = AlvoDoSlot(index);
    bool jaCumprido = index == 0 ? cumprido1 : index == 1 ? cumprido2 : cumprido3;
    progresso += valor;
    // Progress stops at the target: 95 plus 10 against 100 leaves 100. The flag is set before the
    // alert, so later counts raise no second one.
    if (progresso >= alvo) {
        progresso = alvo;
        if (!jaCumprido && ControlaGameplay::Instance) {
            (index == 0 ? cumprido1 : index == 1 ? cumprido2 : cumprido3) = true;
            ControlaGameplay::Instance->AlertaAchiev(index);
        }
    }
}

void ControlaAchievsGUI::ResetaAchiev(int32_t index) {
    if (index < 0 || index > 2 || static_cast<size_t>(index) >= achievsRecolhidos.size()) return;
    achievsRecolhidos[static_cast<size_t>(index)] = 0;
}

void ControlaAchievsGUI::SalvaAchievs() {
    SaveGame::Instance().Save("achievsRecolhidos", achievsRecolhidos);
}
