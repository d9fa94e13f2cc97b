/*
 * Repeats a volley through a chain of timers. Dispara runs 1 s after activation, Destroi clears
 * the road 1 s after it, and Reseta follows 1.5 s later to fire again or end. The count in
 * disparos links the steps.
 */
#include "game/specials/Especial7.h"

#include "engine/core/GameObject.h"
#include "game/road/ControlaInimigos.h"

void Especial7::RegisterMethods(engine::MethodTable& m) {
    // Invoke refers to the methods by these names, so the strings must match.
    m.Add("Dispara", &Especial7::Dispara);
    m.Add("Destroi", &Especial7::Destroi);
    m.Add("Reseta", &Especial7::Reseta);
    m.Add("TocaSom", &Especial7::TocaSom);
}

void Especial7::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    Carrega(true);
    Invoke("Dispara", 1.0f);
}

void Especial7::OnDisable() {
    CancelInvoke();
}

void Especial7::TocaSom() {
    if (auto* s = som.get()) s->Play();
}

void Especial7::Dispara() {
    if (!JogadorVivo()) {
        Termina();
        return;
    }
    ++disparos;
    Invoke("TocaSom", 0.2f);
    engine::Vector3 c = PosicaoCarro();
    auto& t = transform();
    t.setPosition({c.x, t.position().y, c.z});
    if (auto* p = particulas.get()) p->Play();
    Invoke("Destroi", 1.0f);
    // The last volley turns the charging effect off: at level 2, the second.
    if (disparos >= levelEspecial) Carrega(false);
}

void Especial7::Destroi() {
    if (auto* i = inimigos.get()) i->Destroi();
    Invoke("Reseta", 1.5f);
}

void Especial7::Reseta() {
    if (disparos < levelEspecial)
        Dispara();
    else
        Termina();
}
