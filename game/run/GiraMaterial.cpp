/*
 * Picks a spin speed at Start, unless it is fixed, then adds it up in rotacao and writes whole
 * local angles each frame.
 */
#include "game/run/GiraMaterial.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/car/MoveCarro.h"

// Draw 0 becomes 150, 199 becomes 349 and -1 becomes -151, while 200 and beyond pass unchanged.
float GiraMaterial::VelocidadeDoSorteio(int sorteio) {
    int a = sorteio;
    if (a >= 0 && a <= 199)
        a += 150;
    else if (a >= -199 && a <= -1)
        a -= 150;
    return static_cast<float>(a);
}

void GiraMaterial::Start() {
    if (!trans) trans = &transform();
    if (!carro) carro = MoveCarro::Instance;
    if (velocidadeFixa) return;
    // Spins are cosmetic: they draw from the cosmetic stream.
    velocidade =
        moedaGrande ? 350.0f : VelocidadeDoSorteio(engine::Random::Cosmetic().RangeInclusive(-500, 499));
}

void GiraMaterial::Update() {
    auto* t = trans.get();
    if (!t) return;
    rotacao += velocidade * engine::Time::deltaTime();
    if (!eixoX) {
        t->setLocalEulerAngles({-90.0f, rotacao, 0.0f});
        return;
    }
    // The view is asked for each frame; as the angle lives in rotacao, a switch changes the axes
    // without losing the spin.
    bool tresD = false;
    if (auto* c = carro.get()) tresD = c->vendo3D();
    t->setLocalEulerAngles(tresD ? engine::Vector3{0.0f, rotacao, 90.0f}
                                 : engine::Vector3{rotacao, 90.0f, 0.0f});
}
