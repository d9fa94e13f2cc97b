#pragma once

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"

class ControleCarro;
class VariaveisUsuario;
class ControleFases;

// The hovercraft's beam: follows the special gun mount and hurts every normal enemy it overlaps, each
// physics step; boss bodies are immune.
class TiroHovercraft : public engine::Behaviour {
  public:
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControleFases> fase;
    engine::Ref<engine::Transform> trans;
    bool move = false;
    engine::Ref<engine::BoxCollider> col;
    engine::Ref<engine::AudioSource> som;
    int32_t dano = 2;
    engine::Ref<engine::Renderer> materialTiro;  // scene: the renderer whose texture scrolls
    engine::Vector2 valorRolamento{1.0f, 0.0f};

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

  private:
    void Queima(engine::Collider& other);
    bool iniciado_ = false;
};
