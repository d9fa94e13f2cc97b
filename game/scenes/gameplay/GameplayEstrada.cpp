#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

void RegistraEstrada() {}

void MontaEstrada(Cena& /*cena*/) {}

}  // namespace game::gameplay
