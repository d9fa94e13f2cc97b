#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// An ordered pool of inactive copies made on the run's first frames. A request takes the first copy that is
// not active in the scene; the copy returns by deactivating itself. The order never changes, so the same
// pool state always gives the same copy.
class PoolDeObjetos {
  public:
    void Preenche(const engine::Template* modelo, int qtd, engine::Transform* pai);
    void Adiciona(engine::GameObject& copia) { copias_.emplace_back(&copia); }

    // First free copy, or null when every copy is in use (the request is dropped).
    engine::GameObject* PrimeiraLivre() const;
    // Places and activates the first free copy; null when none is free.
    engine::GameObject* Coloca(const engine::Vector3& posicao, const engine::Vector3& rotacao);

    // What a copy needs when it is first used, made with it (a load) rather than in the middle of the run:
    // room for a few hit sparks under each of its colliders (they ride under what they hit) and its particle
    // systems' storage. Every copy of a pool has it; a copy made apart (a boss) is given it by its maker.
    static void PreparaCopia(engine::GameObject& copia);

    size_t size() const { return copias_.size(); }
    bool empty() const { return copias_.empty(); }
    engine::GameObject* at(size_t i) const { return i < copias_.size() ? copias_[i].get() : nullptr; }
    const std::vector<engine::Ref<engine::GameObject>>& copias() const { return copias_; }

  private:
    static constexpr size_t kLugaresParaEfeitos = 4;
    std::vector<engine::Ref<engine::GameObject>> copias_;
};
