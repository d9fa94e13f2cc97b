#include "game/ui/developer/ResetTemp.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/TapArea.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"

void ResetTemp::RegisterMethods(engine::MethodTable& m) {
    m.Add("Reseta", &ResetTemp::Reseta);
    m.Add("Completa", &ResetTemp::Completa);
}

void ResetTemp::Reseta() {
    // One press only: the button stops taking taps, and a call that still gets here does nothing.
    if (resetando_) return;
    resetando_ = true;
    if (auto* area = GetComponent<engine::ui::TapArea>()) area->setEnabled(false);
    if (auto* variaveis = VariaveisDeJogo::Instance.get())
        engine::GameObject::Destroy(variaveis->gameObject());
    SaveGame::Instance().DeleteFile();
    Invoke("Completa", kEspera);
}

void ResetTemp::Completa() {
    engine::SceneManager::LoadScene("Inicializacao");
}
