/*
 * Destroys each car that Alvo accepts when it enters this object's trigger.
 */
#include "game/specials/Especial6Tiro.h"

#include "game/enemy/CarroInimigo.h"
#include "game/specials/EspecialComum.h"

void Especial6Tiro::OnTriggerEnter(engine::Collider& outro) {
    if (auto* alvo = EspecialComum::Alvo(outro)) alvo->Destroi(true, true, false);
}
