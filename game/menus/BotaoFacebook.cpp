/*
 * Opens the FacebookUrl of the link settings, loaded at each tap.
 */
#include "game/menus/BotaoFacebook.h"

#include "game/menus/LinksSettings.h"
#include "game/ui/OpenURL.h"

void BotaoFacebook::Abre() {
    OpenURL::OpenAddress(LinksSettings::Load().FacebookUrl);
}
