#include "game/ui/developer/CorTemp.h"

#include "game/foundation/VariaveisDeJogo.h"

CorTemp::CorTemp() {
    RegisterMethod("MudaCor", &CorTemp::MudaCor);
}

void CorTemp::MudaCor() {
    if (auto* variaveis = VariaveisDeJogo::Instance.get()) variaveis->cor = cor;
}
