/*
 * Hands a tab button's tap to the menu as a tap rather than a drag, and does nothing without a
 * menu.
 */
#include "game/menus/CliqueMenu.h"

#include "game/menus/ControlaMenu.h"

void CliqueMenu::Clique() {
    if (auto* m = menu.get()) m->Clique(qualBotao, false);
}
