/*
 * Passes the road's requests on to CarroInimigo and does nothing when no such component is found.
 * The lane, clearing and jet ski calls look only at the object itself, while EhChefe and Atropela
 * go through DoObjeto, so a child of the body will do.
 */
#include "game/enemy/TrafegoInimigo.h"

#include "game/enemy/CarroInimigo.h"

namespace {
CarroInimigo* Corpo(engine::GameObject& go) {
    return CarroInimigo::DoObjeto(go);
}
}  // namespace

void TrafegoInimigo::PoePista(engine::GameObject& carro, int32_t pista) {
    if (auto* c = carro.GetComponent<CarroInimigo>()) c->pista = pista;
}

bool TrafegoInimigo::Explode(engine::GameObject& carro) {
    auto* c = carro.GetComponent<CarroInimigo>();
    if (!c) return false;
    c->Destroi(true, true, true);
    return true;
}

void TrafegoInimigo::Jetski(engine::GameObject& carro, bool poe) {
    auto* c = carro.GetComponent<CarroInimigo>();
    if (!c) return;
    if (poe)
        c->PoeJetski();
    else
        c->TirarJetSki();
}

bool TrafegoInimigo::EhChefe(engine::GameObject& corpo) {
    auto* c = Corpo(corpo);
    return c && c->chefe;
}

void TrafegoInimigo::Atropela(engine::GameObject& corpo) {
    if (auto* c = Corpo(corpo)) c->Destroi(true, true, false);
}
