#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/ui/developer/PainelDeTeste.h"

// Test panel: starts the event of a typed day of the month afresh and adds tickets.
class SetarEventoTEMP : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);

    engine::Ref<engine::ui::Label> dia;
    engine::Ref<engine::ui::InputField> diaInp;
    engine::Ref<engine::ui::Label> tickets;
    engine::Ref<engine::ui::InputField> ticketsInp;

    void Seta();

    // The event calendar's test for a day of the game clock's month (JogarEvento.Teste); set by the
    // calendar once it exists. Days outside 1..31 never reach it.
    static std::function<void(int dia)> testeDoEvento;
};
