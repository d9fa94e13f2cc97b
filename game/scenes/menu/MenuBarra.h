#pragma once

class ControlaMenu;
class Prompt;
class TutorialMenu;

namespace engine {
class Transform;
}

namespace game::menu {

// What the main menu's pager and tab bar give the rest of the menu: the bar, and the host of each screen,
// where that screen's builder puts its content ("Menu/Paginas/Telas/<Tela>/Conteudo"; see
// docs/architecture.md, "The main menu").
struct TelasDoMenu {
    ControlaMenu* menu = nullptr;
    // The tab bar's buttons' parent (the tutorial returns lifted tabs there).
    engine::Transform* barra = nullptr;
    engine::Transform* garagem = nullptr;
    engine::Transform* drones = nullptr;
    engine::Transform* inicio = nullptr;
    engine::Transform* missoes = nullptr;
    engine::Transform* loja = nullptr;
    // The home's group of the characters and settings buttons, and of the power-ups button.
    engine::Transform* config = nullptr;
    engine::Transform* powerUps = nullptr;
};

// The pager "Menu/Paginas" with its five screens, the tab bar "Menu/BarraMenu" and the home's own buttons
// (map, gang badge, characters, power-ups). The mission dialog's content goes into the frame's collection.
TelasDoMenu ConstroiMenuBarra(engine::Transform& menu, Prompt& prompt);

// Stand-ins of the screens' controls that the tutorial lifts until their screens are built: the garage's
// side-weapon upgrade and buy-car buttons, the drones screen's chest button, and the map's open and close.
void ConstroiProvisorios(const TelasDoMenu& telas, engine::Transform& jogar);

// The tutorial overlay "Menu/Tutorial": fade, instructor and balloons, hands, the full-screen tap area, the
// sound and skip buttons, wired to the controls and home parents of the bar and the screens.
TutorialMenu& ConstroiTutorial(engine::Transform& menu, const TelasDoMenu& telas, engine::Transform& jogar);

}  // namespace game::menu
