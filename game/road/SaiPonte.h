#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ControlaInimigos;

// The exit trigger of the bridge-with-side-street section: the road comes back and lanes 0 and 4 are free.
class SaiPonte : public engine::Behaviour {
  public:
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<engine::Transform> pista, sombra, ajuste;  // scene

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnQuitBridge();
};
