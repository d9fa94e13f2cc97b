/*
 * Keeps a field in line with the gun until a timer set by level runs out or the player dies; both
 * ways end in Reseta.
 */
#include "game/specials/Especial10.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControleFases.h"

void Especial10::RegisterMethods(engine::MethodTable& m) {
    m.Add("Reseta", &Especial10::Reseta);
}

void Especial10::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    move = true;
    Invoke("Reseta", DuracaoFeixe(levelEspecial));
}

void Especial10::OnDisable() {
    // After an early end, the pending Reseta must not cut a later field short.
    CancelInvoke();
    move = false;
}

void Especial10::FixedUpdate() {
    if (!move) return;
    auto& t = transform();
    engine::Vector3 p = t.position();
    t.setPosition({PosicaoBoca().x, p.y, p.z});
    if (!JogadorVivo()) Reseta();
}

void Especial10::Reseta() {
    move = false;
    Termina();
}
