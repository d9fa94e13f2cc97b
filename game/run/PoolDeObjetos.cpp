/*
 * Fills a list of copies from a template and hands out the first inactive one. A copy counts as in
 * use for as long as it is active in the scene, so there is no release call and the list keeps its
 * order.
 */
#include "game/run/PoolDeObjetos.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace {

// A target under steady fire (a boss, a truck) carries many sparks at once; none carries more than the run's
// pool of them holds (ControlaObjetos::qtdImpactos).
constexpr size_t kFaiscasPorColisor = 30;

}  // namespace

void PoolDeObjetos::PreparaCopia(engine::GameObject& copia) {
    copia.transform().ReserveChildren(copia.transform().children().size() + kLugaresParaEfeitos);
    for (auto* c : copia.GetComponentsInChildren<engine::Collider>(true)) {
        auto& t = c->transform();
        t.ReserveChildren(t.children().size() + kFaiscasPorColisor);
    }
    for (auto* p : copia.GetComponentsInChildren<engine::ParticleSystem>(true))
        p->ReserveParticles();
}

// Appends, so a second call enlarges the pool; a null template adds nothing.
void PoolDeObjetos::Preenche(const engine::Template* modelo, int qtd, engine::Transform* pai) {
    if (!modelo) return;
    for (int i = 0; i < qtd; ++i) {
        auto& copia = modelo->Instantiate(pai, false);
        PreparaCopia(copia);
        copias_.emplace_back(&copia);
    }
}

engine::GameObject* PoolDeObjetos::PrimeiraLivre() const {
    for (const auto& copia : copias_)
        if (auto* go = copia.get(); go && !go->activeInHierarchy()) return go;
    return nullptr;
}

engine::GameObject* PoolDeObjetos::Coloca(const engine::Vector3& posicao, const engine::Vector3& rotacao) {
    auto* go = PrimeiraLivre();
    if (!go) return nullptr;
    // Placed before activation, so that code run on enabling already sees the new position and
    // angles.
    go->transform().setPosition(posicao);
    go->transform().setEulerAngles(rotacao);
    go->SetActive(true);
    return go;
}
