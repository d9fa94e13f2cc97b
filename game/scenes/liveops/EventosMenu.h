#pragma once

class Prompt;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The thresholds of the three prize tiers (README beside this file, "Events").
inline constexpr float kVarskPequeno = 8000.0f;
inline constexpr float kVarskMedio = 25000.0f;
inline constexpr float kVarskGrande = 45000.0f;

// The monthly events on the menu: the event button on the home screen `inicio`, the no-tickets and info
// bodies in the dialog frame's collection and the prize scene over the whole `menu`, which it returns (the
// back key collects it).
engine::GameObject& BuildEventosMenu(engine::Transform& menu, engine::Transform& inicio, Prompt& prompt);

// "GUI/Prompts/Prompt-Evento".
void RegisterEventosPrompts();

}  // namespace game
