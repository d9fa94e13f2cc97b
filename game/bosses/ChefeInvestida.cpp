/*
 * Steps a ram cycle from NoPosto, where movendo, frente and volta pick the leg in that order. The
 * glide's landing sets frente, the far end swaps it for volta, and the return calls Move() for the
 * next lane.
 */
#include "game/bosses/ChefeInvestida.h"

#include "engine/math/Vector3.h"

void ChefeInvestida::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Frente", &ChefeInvestida::Frente);
}

void ChefeInvestida::Move() {
    // A timed call during a ram would put the current z into posicaoFinal, and the way back might
    // then never reach kZVolta.
    if (frente || volta) return;
    EscolhePistaMeio();
    IniciaDeslize();
}

void ChefeInvestida::Reinicia() {
    frente = volta = false;
}

void ChefeInvestida::Frente() {
    movendo = false;
    frente = true;
    volta = false;
}

void ChefeInvestida::NoPosto(float dt) {
    auto& t = transform();
    if (movendo) {
        // The ram starts only once the boss has landed on its lane.
        if (PassoDeslize(dt)) {
            frente = true;
            volta = false;
        }
    } else if (frente) {
        const engine::Vector3 p = t.position();
        t.setPosition(engine::Vector3::MoveTowards(p, {p.x, p.y, kZRam}, kVelocidadeRam * dt));
        if (t.position().z <= kZRam) {
            frente = false;
            volta = true;
        }
    } else if (volta) {
        t.setPosition(engine::Vector3::MoveTowards(t.position(), posicaoFinal, kVelocidadeRam * dt));
        if (t.position().z >= kZVolta) {
            frente = false;
            volta = false;
            const engine::Vector3 p = t.position();
            // Move() copies this z into posicaoFinal, the target of the next return, so the snap
            // keeps that target above kZVolta. The flags are cleared first because Move() ignores
            // calls while either is set.
            t.setPosition({p.x, p.y, kZPosto});
            Move();
        }
    }
}
