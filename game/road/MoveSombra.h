#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

class VariaveisUsuario;
class ControlaGameplay;

// Scrolls the shadow strip's texture u offset with the road speed.
class MoveSombra : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    std::shared_ptr<engine::Material> materialPista;  // scene
    engine::Vector2 valorRolamento{1.0f, 0.0f};

    void Start() override;
    void Update() override;
};
