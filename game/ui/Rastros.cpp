/*
 * Starts the menu's reward effects. Gold and gem trails go to the first slot free for that
 * currency, while drones use one fixed set of label, particles, tweens and sound.
 */
#include "game/ui/Rastros.h"

#include <string>

#include "game/ui/RastrosComum.h"

engine::Ref<Rastros> Rastros::Instance;

void Rastros::RegisterMethods(engine::MethodTable& m) {
    m.Add("DesativaDrone", &Rastros::DesativaDrone);
}

void Rastros::Awake() {
    if (!Instance) Instance = this;
    // Keeps the icons' local positions as they are at load, before anything can move them later.
    if (auto* i = iconeOuro.get()) posIcone = i->localPosition();
    if (auto* i = iconeGema.get()) posIconeGemas = i->localPosition();
}

bool Rastros::RastroOuro(engine::Transform& origem, int valor) {
    for (auto& r : rastros) {
        auto* slot = r.get();
        // Gold and gems are checked separately, so a slot busy with one can still take the other.
        if (!slot || slot->ouroOcupado()) continue;
        slot->RastroOuro(origem, valor);
        return true;
    }
    return false;
}

bool Rastros::RastroGema(engine::Transform& origem, int valor) {
    for (auto& r : rastros) {
        auto* slot = r.get();
        if (!slot || slot->gemaOcupada()) continue;
        slot->RastroGema(origem, valor);
        return true;
    }
    return false;
}

// There is no busy check here: a second reward during the effect replaces the amount shown and
// starts it over.
void Rastros::RastroDrone(engine::Transform& origem, int valor) {
    if (auto* r = rastroDrone.get()) r->SetActive(true);
    if (auto* p = particulaDrones.get()) {
        p->transform().setPosition(origem.position());
        p->Play();
    }
    if (auto* t = textoDrone.get()) t->setText("+" + std::to_string(valor));
    rastros::Reinicia(alphaDrone.get(), posDrone.get());
    if (auto* a = audioDrone.get()) a->Play();
}

void Rastros::DesativaDrone() {
    if (auto* r = rastroDrone.get()) r->SetActive(false);
}
