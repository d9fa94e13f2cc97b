#pragma once

class ControlaMenu;
class Prompt;
class TutorialMenu;

namespace engine {
class Transform;
}

namespace game::menu {

// What the main menu's pager and tab bar give the rest of the menu: the bar, the host of each screen, where
// that screen's builder puts its content ("Menu/Paginas/Telas/<Tela>/Conteudo"), and the controls the
// tutorial lifts (docs/architecture.md, "Putting a screen in the pager").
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

    // The controls the tutorial lifts, set by the screen that builds each; a stand-in takes the place of any
    // left empty. After its step a control goes back to the parent it had when the tutorial was built.
    struct Controles {
        // Garage: the side-weapon upgrade (step 13), the point on it the hand shows, the next car (step 91).
        engine::Transform* upgradeLateral = nullptr;
        engine::Transform* upgradeLateralMao = nullptr;
        engine::Transform* compraCarro = nullptr;
        // Drones: the drone chest (step 41).
        engine::Transform* compraDrones = nullptr;
        // Home: the map button and the point the hand shows (step 30), the characters button (step 52), the
        // power-ups button (step 80).
        engine::Transform* mapa = nullptr;
        engine::Transform* pivotMapa = nullptr;
        engine::Transform* personagens = nullptr;
        engine::Transform* powerUps = nullptr;
    } tutorial;
};

// The pager "Menu/Paginas" with its five screens, the tab bar "Menu/BarraMenu" and the home's own buttons
// (map, gang badge, characters, power-ups), whose screens bind them. The mission dialog's content goes into
// the frame's collection.
TelasDoMenu ConstroiMenuBarra(engine::Transform& menu, Prompt& prompt);

// After the screens' builders: a host still empty shows its screen's title and "emBreve".
void PreencheTelasVazias(const TelasDoMenu& telas);

// Stand-ins for what the screens have not built yet of what the tutorial needs: the garage's side-weapon
// upgrade and buy-car buttons, the drones screen's chest, and the tutorial's part of the map and characters
// buttons while nothing else is bound to them.
void ConstroiProvisorios(TelasDoMenu& telas, engine::Transform& jogar);

// The tutorial overlay "Menu/Tutorial": fade, instructor and balloons, hands, the full-screen tap area, the
// sound and skip buttons, wired to the controls and home parents of the bar and the screens.
TutorialMenu& ConstroiTutorial(engine::Transform& menu, const TelasDoMenu& telas, engine::Transform& jogar);

}  // namespace game::menu
