#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

void RegistraEscada() {}

void MontaEscada(Cena& /*cena*/) {}

}  // namespace game::gameplay
