#include <string>

#include "game/run/ControlaObjetos.h"
#include "game/scenes/gameplay/GameplayCommon.h"
#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

void RegistraBonus() {
    for (int k = 0; k < 14; ++k)
        engine::Resources::Register("Bonus/Bonus-" + std::to_string(k), Objeto("Bonus", {1.0f, 1.0f, 1.0f}));
    for (int k = 1; k <= 9; ++k)
        engine::Resources::Register("Drones/Drone-" + std::to_string(k),
                                    Objeto("Untagged", {0.5f, 0.5f, 0.5f}));
}

void MontaBonus(Cena& cena) {
    auto& objetos = cena.objetos;
    for (int k = 0; k < 14; ++k)
        objetos.bonus[static_cast<size_t>(k)] = engine::Resources::Load("Bonus/Bonus-" + std::to_string(k));
    for (int k = 1; k <= 9; ++k)
        objetos.drone.push_back(engine::Resources::Load("Drones/Drone-" + std::to_string(k)));
}

}  // namespace game::gameplay
