#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

void RegistraChefes() {}

void MontaChefes(Cena& /*cena*/) {}

}  // namespace game::gameplay
