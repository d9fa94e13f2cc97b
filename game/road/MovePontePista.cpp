/*
 * Slides the section along its stored forward axis, halting on death or stage completion but not
 * on acabou.
 */
#include "game/road/MovePontePista.h"

#include "game/road/Rolagem.h"

void MovePontePista::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    trans = &transform();
    forward = transform().forward();
}

void MovePontePista::Update() {
    if (!Rolagem::Vivo(variaveis.get()) || Rolagem::FaseCompleta(gameplay.get())) return;
    // A null gameplay gives a step of 0.
    transform().setPosition(transform().position() + forward * Rolagem::Passo(gameplay.get(), -2.5f));
}
