#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;

// The ninth boss's bomb rolling down the road at 1.5 times the road speed while the player lives.
class Chefe9MoveBomba : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Vector3 forward{0.0f, 0.0f, -1.0f};  // its facing on the first frame
    engine::Ref<engine::Transform> trans;

    static constexpr float kFator = 1.5f;

    void Start() override;
    void Update() override;
};
