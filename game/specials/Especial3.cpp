/*
 * Fires volleys of four missiles into random lanes. NovoDisparo refills the five lanes and counts
 * the volley; Dispara launches one missile and calls itself again by timer. Missiles report
 * through MissilVoltou, and when the count is full Reseta schedules the next volley or, at
 * levelEspecial, gathers the missiles and ends.
 */
#include "game/specials/Especial3.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/VariaveisUsuario.h"

void Especial3::RegisterMethods(engine::MethodTable& m) {
    m.Add("NovoDisparo", &Especial3::NovoDisparo);
    m.Add("Dispara", &Especial3::Dispara);
    m.Add("Reseta", &Especial3::Reseta);
}

void Especial3::OnEnable() {
    PegaLinks();
    // Back under the holder first, as the zero below is a local position and would otherwise mean
    // the container's origin.
    RecolheMisseis();
    // Missiles of a special stopped in flight would otherwise fly on and count as back in the new volley.
    for (auto& m : tiros)
        if (auto* go = m.get()) {
            go->transform().setLocalPosition(engine::Vector3::zero);
            go->SetActive(false);
        }
    disparos = 0;
    Carrega(true);
    NovoDisparo();
}

void Especial3::OnDisable() {
    CancelInvoke();
    qualTiro = 0;
    qtdDestruidos = 0;
}

void Especial3::RecolheMisseis() {
    auto* holder = pai.get();
    if (!holder) holder = &transform();
    for (auto& m : tiros)
        if (auto* go = m.get()) go->transform().SetParent(holder, false);
}

void Especial3::NovoDisparo() {
    qtdDestruidos = 0;
    qualTiro = 0;
    pos = {4, 2, 0, -2, -4};
    ++disparos;
    if (disparos >= levelEspecial) Carrega(false);
    Invoke("Dispara", 0.5f);
}

void Especial3::Dispara() {
    if (pos.empty() || qualTiro < 0 || static_cast<size_t>(qualTiro) >= tiros.size()) return;
    // Each lane at most once a volley: the drawn lane leaves the list.
    size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pos.size())));
    // An i of 1 on the full list gives x 2 and leaves 4, 0, -2 and -4.
    int x = pos[i];
    pos.erase(pos.begin() + static_cast<std::ptrdiff_t>(i));
    if (auto* missil = tiros[static_cast<size_t>(qualTiro)].get()) {
        engine::Transform* container = nullptr;
        if (auto* o = objetos.get()) container = o->missilContainer.get();
        if (container) missil->transform().SetParent(container, false);
        missil->transform().setLocalPosition({static_cast<float>(x), 0.0f, -9.0f});
        missil->SetActive(true);
    }
    ++qualTiro;
    // qualTiro is already raised, so launches happen at 0, 1, 2 and 3; the fifth lane stays free.
    if (qualTiro <= 3) Invoke("Dispara", 0.15f);
}

void Especial3::MissilVoltou() {
    ++qtdDestruidos;
    // tiros may hold at most the four missiles a volley launches, or the count never fills.
    if (qtdDestruidos >= static_cast<int>(tiros.size())) Reseta();
}

void Especial3::Reseta() {
    qualTiro = 0;
    qtdDestruidos = 0;
    if (disparos < levelEspecial) {
        Invoke("NovoDisparo", 0.5f);
        return;
    }
    RecolheMisseis();
    Termina();
}
