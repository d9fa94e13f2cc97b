/*
 * Aims on every physics step, even while the body is hidden, but fires only when the body is
 * visible and a shot is due. Closing a burst sets the pause again.
 */
#include "game/ladder/ArmaSubChefe.h"

#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"

void ArmaSubChefe::Start() {
    PegaLinks();
    pausa = kPausa;
}

void ArmaSubChefe::FixedUpdate() {
    PegaLinks();
    Mira();
    auto* corpo = visivel.get();
    if (!corpo || !corpo->visivel) return;
    if (!VoleioNaHora(kIntervalo)) return;
    if (auto* m = tiro.get(); m && objetos)
        objetos->CriaTiroInimigoLento(m->position(), arma ? arma->eulerAngles().y : m->eulerAngles().y);
    if (auto* s = audioTiro.get()) s->Play();
    if (!FechouRajada()) return;
    pausa = kPausa;
}
