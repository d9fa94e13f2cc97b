/*
 * Fires a run of shells, one after another, by moving its own transform as the shell. OnEnable
 * schedules Dispara, which puts the transform at the car and sets move; Update then flies it ahead
 * until z passes 5 and sets off the blast. Destruir, run by timer after the blast, either fires
 * the next shell or ends the special. disparos against levelEspecial decides which, so with level
 * 2 the second Destruir ends it.
 */
#include "game/specials/Especial1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/Destroi.h"

void Especial1::RegisterMethods(engine::MethodTable& m) {
    m.Add("Dispara", &Especial1::Dispara);
    m.Add("Destruir", &Especial1::Destruir);
}

void Especial1::Start() {
    if (!posInicialLida_) {
        tiroPosInicial = transform().position();
        posInicialLida_ = true;
    }
}

void Especial1::OnEnable() {
    PegaLinks();
    // A special stopped from outside left its count behind.
    disparos = 0;
    Carrega(true);
    Invoke("Dispara", 1.0f);
}

void Especial1::OnDisable() {
    CancelInvoke();
    move = false;
    // A blast cut short must not wait, switched on, for the next special.
    if (auto* c = col.get()) c->setEnabled(false);
}

void Especial1::Dispara() {
    if (!JogadorVivo()) {
        Termina();
        return;
    }
    Recuo();
    ++disparos;
    engine::Vector3 c = PosicaoCarro();
    auto& t = transform();
    t.setPosition({c.x, t.position().y, c.z});
    move = true;
    if (auto* s = som.get()) s->Play();
    if (disparos >= levelEspecial) Carrega(false);
    if (auto* shell = tiro.get()) shell->SetActive(true);
}

void Especial1::Update() {
    if (!move) return;
    auto& t = transform();
    t.setPosition(t.position() + t.forward() * (kVelocidade * engine::Time::deltaTime()));
    if (t.position().z <= kZExplosao) return;
    // Dropped first, so that Update cannot set off the same blast again on the next frame.
    move = false;
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* e = explosao.get()) e->SetActive(true);
    ChuteCamera();
    if (auto* shell = tiro.get()) shell->SetActive(false);
    // The next shell waits for the blast effect to end.
    Invoke("Destruir", destroi ? destroi->tempo : 1.0f);
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* a = audioExplosao.get()) a->Play();
}

void Especial1::OnTriggerEnter(engine::Collider& outro) {
    if (auto* alvo = Alvo(outro)) alvo->Destroi(true, true, false);
}

void Especial1::Destruir() {
    move = false;
    if (auto* c = col.get()) c->setEnabled(false);
    // Home before the next Dispara: it takes x and z from the car but keeps the height set here.
    transform().setPosition(tiroPosInicial);
    if (disparos < levelEspecial)
        Dispara();
    else
        Termina();
}
