#include "game/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/VariaveisDeJogo.h"

namespace game {

namespace {

void BuildInicializacao() {
    engine::GameObject::Create("VariaveisDeJogo").AddComponent<VariaveisDeJogo>();
}

}  // namespace

void RegisterScenes() {
    engine::SceneManager::RegisterScene("Inicializacao", BuildInicializacao);
}

}  // namespace game
