#include "game/scenes/gameplay/GameplayParts.h"

namespace game::gameplay {

void RegistraEspeciais() {}

void MontaEspeciais(Cena& /*cena*/) {}

}  // namespace game::gameplay
