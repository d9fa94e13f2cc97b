/*
 * Hands this tile's character number to the dialog's controller, if set.
 */
#include "game/menus/Personagem.h"

#include "game/menus/ControlaEscolhaPersonagem.h"

void Personagem::Escolhe() {
    if (auto* c = controle.get()) c->Escolhe(qualPersonagem);
}
