#pragma once

class Prompt;

namespace engine {
class Transform;
}

namespace game {

// The games-service sign-in with the cloud copy (one object kept across scene loads; the first menu's
// wins), and the rating dialog's content in the dialog frame's collection.
void BuildSocialMenu(engine::Transform& menu, Prompt& prompt);

}  // namespace game
