/*
 * Declares a texture scroller whose references may be set beforehand or filled in at Start.
 */
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

class VariaveisUsuario;

// Scrolls its renderer's texture while the player's car is alive.
class MoveMaterial : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    std::shared_ptr<engine::Material> material;
    engine::Vector2 valorRolamento{1.0f, 0.0f};
    // Texture offset added per second; at 0 the texture stands still.
    float velocidade = 0.0f;
    bool eixoX = false;

    void Start() override;
    void Update() override;
};
