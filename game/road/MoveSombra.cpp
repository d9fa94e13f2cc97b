/*
 * Scrolls the shadow texture along u by adding up each frame's step while the run goes on.
 */
#include "game/road/MoveSombra.h"

#include "game/road/Rolagem.h"

void MoveSombra::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    if (materialPista) materialPista->setMainTextureOffset({1.0f, 1.0f});
}

void MoveSombra::Update() {
    if (!Rolagem::Vivo(variaveis.get()) || Rolagem::Acabou(variaveis.get())) return;
    // One texture repeat passes per 34.6 units of velocidade times seconds.
    valorRolamento.x += Rolagem::Passo(gameplay.get(), 1.0f / 34.6f);
    if (materialPista) materialPista->setMainTextureOffset({valorRolamento.x, 0.0f});
}
