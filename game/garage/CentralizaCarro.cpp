/*
 * Asks the menu's hook for tab 1, when one is set.
 */
#include "game/garage/CentralizaCarro.h"

#include "game/foundation/ServicosDoMenu.h"

void CentralizaCarro::Centralizar() {
    if (ServicosDoMenu::centraMenu) ServicosDoMenu::centraMenu(1);
}
