/*
 * Sets the car's naPonte when the player enters a deck trigger; a trigger marked sai instead
 * clears it along with the bridge flags.
 */
#include "game/road/ControlePonte.h"

#include "engine/physics/Collider.h"
#include "game/car/MoveCarro.h"
#include "game/road/ControlaInimigos.h"

void ControlePonte::Start() {
    carro = MoveCarro::Instance;
    inimigos = ControlaInimigos::Instance;
}

void ControlePonte::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (sai) {
        OnQuitBridge();
        return;
    }
    // Start caches carro only once, so if Instance was still null then, it is looked up again
    // here.
    if (auto* c = carro ? carro.get() : MoveCarro::Instance.get()) c->naPonte = true;
}

void ControlePonte::OnQuitBridge() {
    if (auto* c = carro ? carro.get() : MoveCarro::Instance.get()) c->naPonte = false;
    auto* i = inimigos ? inimigos.get() : ControlaInimigos::Instance.get();
    if (!i) return;
    i->temRua = false;
    i->temPonte = false;
    // The outer lanes stay closed until the section itself ends.
    if (i->temPontePista) i->BloqueiaLaterais();
}
