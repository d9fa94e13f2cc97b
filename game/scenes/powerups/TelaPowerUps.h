#pragma once

class ControlaTelaPowerUps;
class Prompt;

namespace engine {
class Transform;
}

namespace game::menu {

struct TelasDoMenu;

// The power-up shop "Menu/TelaPowerUps" with its price lists, bound to the home's power-ups button (which
// gets its badge), and the gold dialog's content it opens when the gold is short.
ControlaTelaPowerUps& ConstroiPowerUps(engine::Transform& menu, TelasDoMenu& telas, Prompt& prompt);

// The dialog "GUI/Prompts/Prompt-Power-Ups": eight rows with their bars, prices, badges and balloons.
void RegistraPowerUps();

}  // namespace game::menu
