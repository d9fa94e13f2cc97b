/*
 * Switches on each linked ship that is inactive; empty links and ships already active are left
 * alone.
 */
#include "game/finalbosses/Chefe10Par.h"

void Chefe10Par::OnEnable() {
    for (const auto& nave : naves)
        if (auto* n = nave.get(); n && !n->activeSelf()) n->SetActive(true);
}
