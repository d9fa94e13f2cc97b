/*
 * Tells listeners through OnClose each time the no-tickets body is disabled.
 */
#include "game/liveops/ControlaTelaSemTickets.h"

void ControlaTelaSemTickets::OnDisable() {
    OnClose.Invoke();
}
