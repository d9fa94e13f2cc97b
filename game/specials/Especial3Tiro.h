/*
 * Moves one missile of a lane volley along a heading taken on enabling, and ends its flight
 * through Reseta, on a hit or at the line ahead.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"

class Especial3;
class VariaveisUsuario;

class Especial3Tiro : public engine::Behaviour {
  public:
    static constexpr float kVelocidade = 14.0f;

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<engine::Transform> trans;
    engine::Vector3 forward = engine::Vector3::forward;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::GameObject> tiro;
    engine::Ref<engine::TrailRenderer> trail;
    /* Gets the missile back and the report, but only while it is active in the scene. */
    engine::Ref<Especial3> especial;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& outro) override;

    void Reseta();
};
