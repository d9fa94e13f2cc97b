/*
 * Hands this button's `qualLingua` to `lingua`, if one is set.
 */
#include "game/menus/BotaoLingua.h"

#include "game/menus/SetaLingua.h"

void BotaoLingua::SetaLingua() {
    if (auto* l = lingua.get()) l->Setar(qualLingua);
}
