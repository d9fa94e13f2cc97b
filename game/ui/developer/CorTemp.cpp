/*
 * Copies this button's colour into the shared game variables, and does nothing while no instance
 * of them exists.
 */
#include "game/ui/developer/CorTemp.h"

#include "game/foundation/VariaveisDeJogo.h"

void CorTemp::RegisterMethods(engine::MethodTable& m) {
    m.Add("MudaCor", &CorTemp::MudaCor);
}

void CorTemp::MudaCor() {
    if (auto* variaveis = VariaveisDeJogo::Instance.get()) variaveis->cor = cor;
}
