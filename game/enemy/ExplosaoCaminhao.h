#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

class CarroInimigo;

// The blast area of a truck: it keeps the enemy cars inside it, and the truck's death blows them up.
class ExplosaoCaminhao : public engine::Behaviour {
  public:
    std::vector<engine::Ref<CarroInimigo>> carros;
    engine::Ref<engine::BoxCollider> colliderPai;  // the truck's own collider, never listed

    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Every listed car still on the road that truck blasts may touch takes a killing hit; then the list is
    // emptied. A car ended this way does not fire its own area, so blasts never chain.
    void Explosao();
};
