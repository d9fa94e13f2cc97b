/*
 * Calls the assigned action on each activation and skips an unset one.
 */
#include "game/ui/AoHabilitar.h"

void AoHabilitar::OnEnable() {
    if (acao) acao();
}
