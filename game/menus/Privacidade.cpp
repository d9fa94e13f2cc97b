/*
 * Loads the link addresses on each call and opens one of them.
 */
#include "game/menus/Privacidade.h"

#include "game/menus/LinksSettings.h"
#include "game/ui/OpenURL.h"

void Privacidade::Abre() {
    const LinksSettings links = LinksSettings::Load();
    OpenURL::OpenAddress(privacidade ? links.PrivacyPolicyUrl : links.WebsiteUrl);
}
