#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"

class ControleCarro;
class VariaveisUsuario;
class MoveCarro;
class ControlaInimigos;
class ControlaObjetos;

// One wing missile of the plane power-up: armed under the wing, launched after a short random wait, flies
// straight ahead and kills any non-boss car it meets, then re-arms.
class TiroAviao : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<ControleCarro> controleCarro;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<engine::Transform> trans;
    engine::Vector3 forward = engine::Vector3::forward;
    bool ativo = false;  // launched
    bool move = false;   // flying
    engine::Ref<engine::BoxCollider> col;
    engine::Ref<engine::AudioSource> som;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> tiro;      // scene: the missile model
    engine::Ref<engine::TrailRenderer> trail;  // scene
    engine::Vector3 tiroPosInicial;
    engine::Ref<engine::GameObject> asa;  // scene: the wing object

    // 12 × 3 units per second.
    static constexpr float kVelocidade = 36.0f;
    static constexpr float kAltura = 0.15f;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Dispara();
    void Reseta();

    // Builds one wing missile under the plane's wing object `asa` (ControleCarro::asas) at its local place;
    // for the car models' templates.
    static TiroAviao& Monta(engine::GameObject& asa, const engine::Vector3& posicao);

  private:
    bool ligado_ = false;
};
