#include "game/scenes/liveops/SocialMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/Nuvem.h"
#include "game/liveops/ConectaGPGS.h"

namespace game {

void BuildSocialMenu(engine::Transform& /*menu*/, Prompt& /*prompt*/) {
    // A root, so that it can outlive the menu; a later menu's copy removes itself.
    auto& conexao = engine::GameObject::Create("ConectaGPGS");
    conexao.AddComponent<ConectaGPGS>();
    conexao.AddComponent<Nuvem>();
}

}  // namespace game
