/*
 * Opens the InstagramUrl of the link settings, loaded at each tap.
 */
#include "game/menus/BotaoInsta.h"

#include "game/menus/LinksSettings.h"
#include "game/ui/OpenURL.h"

void BotaoInsta::Abre() {
    OpenURL::OpenAddress(LinksSettings::Load().InstagramUrl);
}
