/*
 * Applies two typed values in turn: the day is read, range-checked and handed to the callback,
 * then the ticket amount is read and added to the saved count.
 */
#include "game/ui/developer/SetarEventoTEMP.h"

#include "engine/core/Log.h"
#include "game/foundation/SaveGame.h"

std::function<void(int)> SetarEventoTEMP::testeDoEvento;

namespace {
constexpr const char* kPainel = "SETAREVENTOTEMP";
}

void SetarEventoTEMP::RegisterMethods(engine::MethodTable& m) {
    m.Add("Seta", &SetarEventoTEMP::Seta);
}

void SetarEventoTEMP::Seta() {
    const auto diaDigitado = PainelDeTeste::LeInteiro(kPainel, "dia", diaInp, dia);
    if (!diaDigitado) return;
    if (*diaDigitado < 1 || *diaDigitado > 31) {
        engine::Log::Warning(std::string(kPainel) + ": dia COM PROBLEMA: " + std::to_string(*diaDigitado));
        return;
    }
    if (testeDoEvento) testeDoEvento(*diaDigitado);

    // The day has been passed on by now, so an unreadable ticket amount leaves that in effect and
    // only the saved count unchanged.
    const auto quantos = PainelDeTeste::LeInteiro(kPainel, "tickets", ticketsInp, tickets);
    if (!quantos) return;
    auto& save = SaveGame::Instance();
    save.Save("tickets", PainelDeTeste::SomaLimitada(save.Load<int>("tickets", 0), *quantos));
}
