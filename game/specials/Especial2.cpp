/*
 * Fires volleys of three shots and waits for the whole volley before the next. OnEnable stores the
 * shots' start places and schedules Dispara, which moves the special to the car and switches the
 * shots on. They fly by themselves in Especial2Tiro and report through TiroVoltou; when the three
 * flags are set, it fires again or ends. With level 2, disparos is 1 after the first volley, so a
 * second follows; then 2 < 2 fails and Termina runs.
 */
#include "game/specials/Especial2.h"
#include "game/specials/Especial2Tiro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"

void Especial2::RegisterMethods(engine::MethodTable& m) {
    m.Add("Dispara", &Especial2::Dispara);
}

void Especial2::OnEnable() {
    PegaLinks();
    // Read once: a later enabling could find the shots away from their start.
    if (!posLidas_) {
        if (auto* t = tiro1.get()) tiro1pos = t->transform().localPosition();
        if (auto* t = tiro2.get()) tiro2pos = t->transform().localPosition();
        if (auto* t = tiro3.get()) tiro3pos = t->transform().localPosition();
        posLidas_ = true;
    }
    disparos = 0;
    // Shots of a special stopped in flight go home first: they must not fly on before the first volley.
    LigaTiros(false);
    MarcaTiros(false);
    Carrega(true);
    Invoke("Dispara", 1.0f);
}

void Especial2::OnDisable() {
    CancelInvoke();
}

void Especial2::MarcaTiros(bool voltou) {
    tiro1Destruido = tiro2Destruido = tiro3Destruido = voltou;
}

void Especial2::LigaTiros(bool ligado) {
    const engine::Vector3* inicio[] = {&tiro1pos, &tiro2pos, &tiro3pos};
    engine::GameObject* tiros[] = {tiro1.get(), tiro2.get(), tiro3.get()};
    for (int i = 0; i < 3; ++i) {
        auto* t = tiros[i];
        if (!t) continue;
        // Moved before it is switched on, and the trail cleared after, so no streak is drawn from
        // the old place.
        if (ligado) t->transform().setLocalPosition(*inicio[i]);
        t->SetActive(ligado);
        if (auto* tiroComp = t->GetComponent<Especial2Tiro>())
            if (auto* trail = tiroComp->trail.get()) {
                trail->Clear();
                trail->setEnabled(ligado);
            }
    }
}

void Especial2::Dispara() {
    if (!JogadorVivo()) {
        MarcaTiros(true);
        LigaTiros(false);
        Termina();
        return;
    }
    Recuo();
    ++disparos;
    // Flags left true from the last volley would let the first shot back end this one.
    MarcaTiros(false);
    engine::Vector3 c = PosicaoCarro();
    auto& t = transform();
    t.setPosition({c.x, t.position().y, c.z});
    if (auto* s = som.get()) s->Play();
    LigaTiros(true);
    if (disparos >= levelEspecial) Carrega(false);
}

void Especial2::TiroVoltou(int qualTiro) {
    if (qualTiro == 1) tiro1Destruido = true;
    if (qualTiro == 2) tiro2Destruido = true;
    if (qualTiro == 3) tiro3Destruido = true;
    // A missing shot never comes back: count it as back.
    bool todos = (tiro1Destruido || !tiro1) && (tiro2Destruido || !tiro2) && (tiro3Destruido || !tiro3);
    if (!todos) return;
    if (disparos < levelEspecial) {
        Dispara();
        return;
    }
    LigaTiros(false);
    Termina();
}
