/*
 * Drifts an explosion along its forward axis at factor -1.2, slower than the road's 2.5, and keeps
 * going after acabou as long as the player lives.
 */
#include "game/road/MoveExplosao.h"

#include "game/road/Rolagem.h"

void MoveExplosao::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    trans = &transform();
    forward = transform().forward();
}

void MoveExplosao::Update() {
    if (!Rolagem::Vivo(variaveis.get())) return;
    transform().setPosition(transform().position() + forward * Rolagem::Passo(gameplay.get(), -1.2f));
}
