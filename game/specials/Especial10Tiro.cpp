/*
 * Damages a target on entering the field and again on each stay call, with dano worked out from
 * the power factor on enabling.
 */
#include "game/specials/Especial10Tiro.h"

#include "game/enemy/CarroInimigo.h"
#include "game/run/ControleFases.h"
#include "game/specials/EspecialComum.h"

void Especial10Tiro::OnEnable() {
    if (!fase) fase = ControleFases::Instance;
    // Without a ControleFases dano keeps its value.
    if (auto* f = fase.get()) dano = EspecialComum::DanoPorPoder(f->fatorPoderTiroAtual, 100, dano);
}

void Especial10Tiro::OnTriggerEnter(engine::Collider& outro) {
    Queima(outro);
}

void Especial10Tiro::OnTriggerStay(engine::Collider& outro) {
    Queima(outro);
}

void Especial10Tiro::Queima(engine::Collider& outro) {
    if (auto* alvo = EspecialComum::Alvo(outro)) alvo->Dano(dano);
}
