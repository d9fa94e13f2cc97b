#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

class MoveCarro;
class ControlaObjetos;
class VariaveisUsuario;
class ControlaAchievsGUI;
class ControlaGameplay;

// The token a beaten rival drops: it rides inside the rival car until released, then behaves like a pick-up.
class BonusRival : public engine::Behaviour {
  public:
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaAchievsGUI> achievs;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<engine::SphereCollider> col;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> pai;  // its place in the rival car
    engine::Vector3 posInicial;
    float velocidade = 10.0f;
    engine::Ref<engine::Transform> simbolo;
    bool mudou = true;
    bool podeLiberar = true;
    engine::Ref<engine::ParticleSystem> particulas, mira;
    int32_t qualRival = 0;  // rival place 0-3, set by CriaRival
    bool fim = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Libera();

  private:
    void PegaLinks();
    // Post-game: the rival panel moves on and the token goes back under its car for the next rival.
    void VoltaAoCarro();
    bool RivalJaColetado() const;
    bool vendo3D_ = false;
    bool primeiroQuadro_ = true;
};
