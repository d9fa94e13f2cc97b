/*
 * Applies damage over time to enemies inside a trigger area. Entering only shows the explosion of
 * the drone's kind; the damage comes from the stay calls, paced by a counter that belongs to the
 * area and not to the enemy. The level is fixed in Awake, and the links are taken at the first
 * enabling.
 */
#include "game/drones/TiroDroneEstatico.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/run/ControlaObjetos.h"
#include "game/run/ControleFases.h"

namespace {

CarroInimigo* InimigoDe(engine::Collider& other) {
    return CarroInimigo::DoObjeto(other.gameObject());
}

}  // namespace

TiroDroneEstatico::TiroDroneEstatico() = default;

// Without the game's global object the saved level is not consulted and a fixed one stands in. Any
// kind other than 9 reads drone 5's level.
void TiroDroneEstatico::Awake() {
    if (VariaveisDeJogo::Instance)
        nivel = ControlaObjetos::LeNivelDrone(qualTiro == 9 ? 9 : 5);
    else
        nivel = kNivelSemJogo;
}

void TiroDroneEstatico::PegaLinks() {
    ligado_ = true;
    fase = ControleFases::Instance;
    objetos = ControlaObjetos::Instance;
}

void TiroDroneEstatico::OnEnable() {
    if (!ligado_) PegaLinks();
    trans = &transform();
}

void TiroDroneEstatico::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Inimigo")) return;
    auto* inimigo = InimigoDe(other);
    auto* o = objetos.get();
    if (!inimigo || !o || !fase) return;
    if (!inimigo->gameObject().activeInHierarchy() || !gameObject().activeInHierarchy()) return;
    auto pe = inimigo->transform().position();
    // Takes the enemy's x, the area's own height and a point 0.8 lower in z than the enemy.
    engine::Vector3 p{pe.x, transform().position().y, pe.z - 0.8f};
    if (qualTiro == 9)
        o->CriaExplosaoDrone9(p, &inimigo->transform());
    else
        o->CriaExplosaoDrone5(p, &inimigo->transform());
}

void TiroDroneEstatico::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Inimigo")) return;
    auto* inimigo = InimigoDe(other);
    if (!inimigo) return;
    // One counter for the whole area: with several cars inside, they share the hits.
    if (intervalo == 0) {
        int32_t fator = fase ? fase->fatorPoderTiroAtual : 0;
        inimigo->Dano(dano * nivel * fator);
    }
    // For kind 9 the counter runs 0 to 19 and wraps, so calls 1, 21 and 41 hit. Nothing resets it
    // when an enemy leaves, so the next one may wait out the rest of the count.
    if (++intervalo >= Periodo()) intervalo = 0;
}
