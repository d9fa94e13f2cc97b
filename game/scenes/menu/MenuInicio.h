#pragma once

class Prompt;

namespace game::menu {

struct TelasDoMenu;

// The home's own screens, each bound to its home button: the settings panel "Configuracoes" in the dialog
// frame's collection, opened by the settings button beside the characters button.
void ConstroiConfiguracoes(TelasDoMenu& telas, Prompt& prompt);
// The characters button's avatar and nickname, and the dialog it opens through the dialog stack.
void ConstroiPersonagens(TelasDoMenu& telas);
// The characters dialog "GUI/Prompts/Prompt-Personagens".
void RegistraPersonagens();
// The map button and the gang badge, which open the boss map through the dialog stack; the run's
// settlement and stage clear open it too.
void ConstroiMapa(TelasDoMenu& telas);
// The boss map "GUI/Prompts/Prompt-Mapa".
void RegistraMapa();

}  // namespace game::menu
