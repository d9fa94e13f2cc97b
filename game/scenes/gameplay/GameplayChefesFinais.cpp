#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

void RegistraChefesFinais() {}

void MontaChefesFinais(Cena& /*cena*/) {}

}  // namespace game::gameplay
