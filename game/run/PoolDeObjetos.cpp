#include "game/run/PoolDeObjetos.h"

void PoolDeObjetos::Preenche(const engine::Template* modelo, int qtd, engine::Transform* pai) {
    if (!modelo) return;
    for (int i = 0; i < qtd; ++i) {
        auto& copia = modelo->Instantiate(pai, false);
        // Hit sparks ride under what they hit while they play: room for a few keeps a hit from growing the
        // copy's list of children in the middle of a run.
        copia.transform().ReserveChildren(copia.transform().children().size() + kLugaresParaEfeitos);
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
    go->transform().setPosition(posicao);
    go->transform().setEulerAngles(rotacao);
    go->SetActive(true);
    return go;
}
