#include "game/finalbosses/MoveTiroChefe.h"

#include "game/run/VariaveisUsuario.h"

void MoveTiroChefe::TocouNoCarro() {
    // A shot without damage leaves the touch to another component.
    if (dano <= 0) return;
    auto* v = variaveis.get();
    if (!v || !v->vivo) return;
    Explode();
    Fere(false);
    Reseta();
}
