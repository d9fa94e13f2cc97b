#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// Retires the bridge-with-side-street section: hides its root and puts it back where it started.
class DestroiPonte : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> pai;  // scene: the section's root
    engine::Vector3 posInicial;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Destroi();

  private:
    bool iniciado_ = false;
};
