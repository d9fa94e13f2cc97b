/*
 * Declares a mover that takes its singletons and travel direction in Start and uses them in each
 * Update.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;

// Moves the bridge-with-side-street section with the road.
class MovePontePista : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    // Recorded once, so turning the section later does not bend its path.
    engine::Vector3 forward;
    engine::Ref<engine::Transform> trans;

    void Start() override;
    void Update() override;
};
