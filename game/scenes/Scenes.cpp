#include "game/scenes/Scenes.h"

#include "engine/core/SceneManager.h"

namespace game {

void RegisterScenes() {
    // The boot scene; its objects arrive with the game foundation.
    engine::SceneManager::RegisterScene("Inicializacao", [] {});
}

}  // namespace game
