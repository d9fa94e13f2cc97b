/*
 * Runs the boss on two repeating timers started on arrival: one tweens it to a newly drawn lane,
 * the other fires all the cannons together. Timers go by method name, so "Tiro" is registered here
 * and "Move" by the base. The damage relay that calls the finishing bridge also cancels both.
 */
#include "game/bosses/Chefe5.h"

#include "game/run/ControlaObjetos.h"

Chefe5::Chefe5() {
    limiteEntrada = 4.0f;
    primeiroMove = 2.0f;
    periodoMove = 2.0f;
    indiceChefe = 4;
}

void Chefe5::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Tiro", &Chefe5::Tiro);
}

void Chefe5::Chegou() {
    InvokeRepeating("Move", primeiroMove, periodoMove);
    InvokeRepeating("Tiro", 1.0f, 0.9f);
}

void Chefe5::Move() {
    EscolhePista();
    // The tween lasts as long as periodoMove, so one move ends about when the next is due.
    IniciaTween(2.0f);
}

void Chefe5::Dano() {
    ReleDano(true);
}

void Chefe5::Tiro() {
    if (auto* s = somTiro.get()) s->Play();
    const std::array<engine::Transform*, 5> bocas{tiro1.get(), tiro2.get(), tiro3.get(), tiro4.get(),
                                                  tiro5.get()};
    const std::array<engine::ui::TweenScale*, 5> flashes{disparo1.get(), disparo2.get(), disparo3.get(),
                                                         disparo4.get(), disparo5.get()};
    auto* o = objetos.get();
    for (size_t i = 0; i < bocas.size(); ++i) {
        // An exhausted pool skips that cannon.
        if (o && bocas[i]) o->CriaTiroChefe5(bocas[i]->position(), bocas[i]->eulerAngles().y);
        Pisca(flashes[i]);
    }
}
