/*
 * Scrolls the road texture's v offset while the run goes on, with u held at 1.
 */
#include "game/road/MovePista.h"

#include "game/road/Rolagem.h"

void MovePista::Start() {
    variaveis = VariaveisUsuario::Instance;
    gameplay = ControlaGameplay::Instance;
    if (materialPista) materialPista->setMainTextureOffset({1.0f, 1.0f});
}

void MovePista::Update() {
    if (!Rolagem::Vivo(variaveis.get()) || Rolagem::Acabou(variaveis.get())) return;
    // With velocidade 20 and a 0.02 s frame, v changes by -0.05.
    valorRolamento.y += Rolagem::Passo(gameplay.get(), -0.125f);
    if (materialPista) materialPista->setMainTextureOffset({1.0f, valorRolamento.y});
}
