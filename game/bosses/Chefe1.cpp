#include "game/bosses/Chefe1.h"

#include "game/car/ControleCarro.h"
#include "game/foundation/SaveGame.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/TutorialGP.h"

Chefe1::Chefe1() {
    limiteEntrada = 4.5f;
    primeiroMove = 2.0f;
    periodoMove = 2.0f;
    indiceChefe = 0;
}

void Chefe1::Prepara() {
    if (auto* c = controleCarro.get()) transCarro = &c->transform();
    // The intro run's boss fires at half the pace, its first volley 1.9 s after it shows.
    if (auto* t = TutorialGP::Instance.get(); t && t->tutorial == 0) {
        tempoPausa = 2.0f;
        pausa = 0.1f;
    }
}

void Chefe1::Reinicia() {
    tutorial = false;
    pausa = 0.0f;
    tempoPausa = 1.0f;
}

void Chefe1::NoPosto(float dt) {
    if (movendo) {
        PassoDeslize(dt);
    } else if (tutorial) {
        // Frozen in the intro run: it drives away up the road.
        MovePara(Posicao() + forward * (Velocidade() * 1.1f * dt));
    }
}

void Chefe1::DepoisDoMovimento(float dt) {
    Mira(arma.get(), transCarro.get());
    if (pausa == 0.0f && !tutorial) Volley();
    pausa += dt;
    if (pausa >= tempoPausa) pausa = 0.0f;
}

void Chefe1::Volley() {
    auto* o = objetos.get();
    if (o) {
        // An exhausted pool skips that muzzle.
        if (auto* m = tiro1.get()) o->CriaTiroChefe1(m->position(), m->eulerAngles().y);
        Pisca(tweenDisparo1.get());
        if (auto* m = tiro2.get()) o->CriaTiroChefe1(m->position(), m->eulerAngles().y);
        Pisca(tweenDisparo2.get());
    }
    if (auto* s = somTiro.get()) s->Play();
}

void Chefe1::EscritasDaMorte() {
    // The menu's next tutorial step.
    SaveGame::Instance().Save<int32_t>("tutorial", 90);
}
