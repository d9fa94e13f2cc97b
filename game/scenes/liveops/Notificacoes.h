#pragma once

namespace engine {
class Transform;
}

namespace game {

// The game's notification providers, each on an object of its own under one "Notificacoes" object (a root
// of the scene when no parent is given).
void BuildNotificationProviders(engine::Transform* parent = nullptr);

}  // namespace game
