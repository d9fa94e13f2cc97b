/*
 * Shows the linked prompt on a tap, if there is one.
 */
#include "game/liveops/AbreEventos.h"

void AbreEventos::Clique() {
    if (auto* p = prompt.get()) p->SetActive(true);
}
