#pragma once

#include "engine/core/Behaviour.h"
#include "game/ui/Evento.h"

// The body of the no-tickets dialog in the dialog frame; its content is scene data.
class ControlaTelaSemTickets : public engine::Behaviour {
  public:
    // Raised when the body is hidden.
    Evento<> OnClose;

    void OnDisable() override;
};
