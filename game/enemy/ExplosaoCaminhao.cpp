/*
 * Tracks by trigger enter and exit which enemy cars stand in the blast area; Explosao then ends
 * them through CarroInimigo::Dano. Disabling empties the list, so a reused truck does not start
 * with cars from its last life.
 */
#include "game/enemy/ExplosaoCaminhao.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/enemy/CarroInimigo.h"

namespace {
CarroInimigo* CarroDe(engine::Collider& c) {
    return CarroInimigo::DoObjeto(c.gameObject());
}
}  // namespace

void ExplosaoCaminhao::OnDisable() {
    carros.clear();
}

void ExplosaoCaminhao::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Inimigo")) return;
    if (colliderPai && &other == static_cast<engine::Collider*>(colliderPai.get())) return;
    auto* carro = CarroDe(other);
    if (!carro) return;
    engine::Ref<CarroInimigo> ref(carro);
    // DoObjeto can resolve several colliders to one car, which is still listed and hit once.
    if (std::find(carros.begin(), carros.end(), ref) == carros.end()) carros.push_back(ref);
}

void ExplosaoCaminhao::OnTriggerExit(engine::Collider& other) {
    auto* carro = CarroDe(other);
    if (!carro) return;
    // The same pass drops references whose car no longer exists.
    std::erase_if(carros, [carro](const engine::Ref<CarroInimigo>& r) { return !r || r.get() == carro; });
}

void ExplosaoCaminhao::Explosao() {
    // A copy: each hit may disable a car, whose trigger exit edits the list later in the step.
    auto lista = carros;
    for (const auto& entrada : lista) {
        auto* carro = entrada.get();
        if (!carro) {
            engine::Log::Info("EXPLOSAOCAMINHAO: carros[i] NAO EXISTE");
            continue;
        }
        if (!carro->gameObject().activeInHierarchy() || carro->naoExplodePorOutro) continue;
        // Set before the hit, so the mark is already there if Dano ends the car at once.
        carro->explodidoPorOutro = true;
        carro->Dano(CarroInimigo::kDanoExplosao);
    }
    carros.clear();
}
