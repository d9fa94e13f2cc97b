/*
 * Links are looked up at the touch, since there is no enabling step here; the shield test comes
 * before the damage, and the touch leaves the shot itself active.
 */
#include "game/finalbosses/Chefe9Tiro.h"

#include "game/bosses/EscudosChefes.h"
#include "game/car/MoveCarro.h"
#include "game/run/VariaveisUsuario.h"

void Chefe9Tiro::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (!variaveis) variaveis = VariaveisUsuario::Instance;
    if (!carro) carro = MoveCarro::Instance;
    if (QuatroEscudos(carro.get())) return;
    // Above any life, also through the shield drone.
    if (auto* v = variaveis.get()) v->Dano(kDanoLetal, false);
}
