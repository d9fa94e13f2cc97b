/*
 * Hands a collect tap to the map with the rival's index and prize kind.
 */
#include "game/menus/ColetaRival.h"

#include "game/menus/ControlaMapa.h"

void ColetaRival::Coletar() {
    if (auto* m = mapa.get()) m->ColetaRival(qualRival, droneCell);
}
