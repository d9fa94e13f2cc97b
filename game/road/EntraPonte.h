#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ControlaInimigos;
class ControleCalcada;

// The entry trigger of the bridge-with-side-street section: the road drops, the sidewalks move aside.
class EntraPonte : public engine::Behaviour {
  public:
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControleCalcada> calcada;
    engine::Ref<engine::Transform> pista, sombra, ajuste;  // scene
    engine::Ref<engine::AudioSource> som;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
