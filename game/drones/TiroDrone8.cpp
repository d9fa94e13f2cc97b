/*
 * Runs a repeating pulse on a trigger box and turns each enemy contact into an explosion, a heal
 * for the player and damage to the enemy. Ativa and Desativa schedule each other by name, so the
 * cycle runs by itself from OnEnable until OnDisable cancels it. Switching the collider off and on
 * is what makes a car that stays inside count again.
 */
#include "game/drones/TiroDrone8.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/drones/Drone.h"
#include "game/drones/TiroDrone.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"
#include "game/run/Rebote.h"
#include "game/run/VariaveisUsuario.h"

void TiroDrone8::RegisterMethods(engine::MethodTable& m) {
    m.Add("Ativa", &TiroDrone8::Ativa);
    m.Add("Desativa", &TiroDrone8::Desativa);
}

void TiroDrone8::Awake() {
    trans = &transform();
    // References set in the scene win; the object's own components only fill the empty ones.
    if (!som) som = GetComponent<engine::AudioSource>();
    if (!particulas) particulas = GetComponent<engine::ParticleSystem>();
    if (!col) col = GetComponent<engine::BoxCollider>();
    // Read once per object, so heal and damage use the level found here.
    nivel = ControlaObjetos::LeNivelDrone(8);
}

void TiroDrone8::PegaLinks() {
    ligado_ = true;
    objetos = ControlaObjetos::Instance;
    fase = ControleFases::Instance;
    variaveis = VariaveisUsuario::Instance;
}

void TiroDrone8::OnEnable() {
    if (!ligado_) PegaLinks();
    Ativa();
}

// Both names are cancelled because either may be pending. A leftover call would run beside the
// chain that the next OnEnable starts.
void TiroDrone8::OnDisable() {
    CancelInvoke("Ativa");
    CancelInvoke("Desativa");
}

// One cycle takes 1.3 s: on at 0, off at 0.8, on again at 1.3. Sound, recoil and particles restart
// with each pulse.
void TiroDrone8::Ativa() {
    if (auto* s = som.get()) s->Play();
    if (auto* r = rebote.get()) Drone::Recua(*r);
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* p = particulas.get()) p->Play();
    Invoke("Desativa", kLigado);
}

void TiroDrone8::Desativa() {
    // Off for a moment, so that every enemy still inside is met again at the next pulse.
    if (auto* c = col.get()) c->setEnabled(false);
    Invoke("Ativa", kDesligado);
}

int32_t TiroDrone8::ValorCura(float vida, int32_t nivelDrone) {
    // Past the top level the divisor would reach zero.
    nivelDrone = std::clamp(nivelDrone, 0, ControlaObjetos::kNivelMaximoDrone);
    // At level 0 a life of 100 gives 100 / 15 = 6.67, so 7; a tie such as 37.5 / 15 = 2.5 goes to
    // the even 2. Higher levels shrink the divisor and so raise the heal.
    return static_cast<int32_t>(std::nearbyint(vida / (15.0f - 0.5f * static_cast<float>(nivelDrone))));
}

void TiroDrone8::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Inimigo")) return;
    auto* inimigo = CarroInimigo::DoObjeto(other.gameObject());
    if (!inimigo) return;
    auto* o = objetos.get();
    // The explosion is placed before the damage, while the enemy is still known to be active.
    if (o && inimigo->gameObject().activeInHierarchy() && gameObject().activeInHierarchy()) {
        auto pe = inimigo->transform().position();
        o->CriaExplosaoDrone8({pe.x, transform().position().y, pe.z - 0.05f}, &inimigo->transform());
    }
    if (auto* v = variaveis.get()) {
        // Capped at the full life: 98 of 100 with a heal of 7 is stored as 100, not 105.
        v->vidaAtual = std::min(v->vidaAtual + static_cast<float>(ValorCura(v->vida, nivel)), v->vida);
        v->Dano(0, false);
    }
    int32_t fator = fase ? fase->fatorPoderTiroAtual : 0;
    // Shares the formula of the flying shots, so a change to DanoFinal also changes this field.
    inimigo->Dano(TiroDrone::DanoFinal(dano, fator, nivel));
}
