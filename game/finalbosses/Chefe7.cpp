#include "game/finalbosses/Chefe7.h"

#include "game/run/ControlaObjetos.h"

namespace {

void Liga(const engine::Ref<engine::GameObject>& go, bool ligado) {
    if (auto* g = go.get()) g->SetActive(ligado);
}

}  // namespace

Chefe7::Chefe7() {
    limiteEntrada = 4.5f;
    primeiroMove = 2.0f;
    periodoMove = 2.0f;
    indiceChefe = 6;
}

void Chefe7::RegisterMethods(engine::MethodTable& m) {
    PadraoChefe::RegisterMethods(m);
    m.Add("Tiro", &Chefe7::Tiro);
    m.Add("Carrega", &Chefe7::Carrega);
    m.Add("Laser", &Chefe7::Laser);
    m.Add("DesativaLaser", &Chefe7::DesativaLaser);
}

// A copy called again in the post-game comes in with its beam and glow off.
void Chefe7::Reinicia() {
    Liga(laser, false);
    Liga(carregando, false);
}

void Chefe7::Chegou() {
    PadraoChefe::Chegou();
    InvokeRepeating("Tiro", 2.0f, 1.0f);
    Invoke("Carrega", 1.5f);
    Invoke("Laser", 2.0f);
}

void Chefe7::Tiro() {
    auto* o = objetos.get();
    Pisca(disparoDir.get());
    if (auto* arma = armaEsq.get(); o && arma)
        o->CriaTiroInimigoLento(arma->position(), arma->eulerAngles().y);
    Pisca(disparoEsq.get());
    if (auto* arma = armaDir.get(); o && arma)
        o->CriaTiroInimigoLento(arma->position(), arma->eulerAngles().y);
}

void Chefe7::Carrega() {
    Liga(carregando, true);
}

void Chefe7::Laser() {
    Liga(laser, true);
    Invoke("DesativaLaser", 2.0f);
}

// 2 s of beam every 5 s, the glow half a second ahead of each.
void Chefe7::DesativaLaser() {
    Liga(laser, false);
    Liga(carregando, false);
    Invoke("Carrega", 2.5f);
    Invoke("Laser", 3.0f);
}
