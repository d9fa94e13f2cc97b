#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/CarData.h"

// The rig of the player's car model: meshes by upgrade level, paint, body, and the car's factors written
// into the stage state at the start of a run.
class ControleCarro : public engine::Behaviour {
  public:
    // Before the player state, which reads VidaAtual on its first frame.
    static constexpr int kExecutionOrder = -20;
    static constexpr int32_t kVidaPosJogo = 950;
    static engine::Ref<ControleCarro> Instance;

    std::shared_ptr<const CarData> DadosCarro;
    std::vector<engine::Ref<engine::GameObject>> armadura, armaLados, armaFrente;
    engine::Ref<engine::GameObject> disparoEsquerda, disparoDireita, armaEspecial, armaEspecialCarrega, farol;
    engine::Ref<engine::Rigidbody> rigidyExplosao;
    engine::Ref<engine::BoxCollider> colliderExplosao;
    engine::Ref<engine::GameObject> sombra;
    bool temMaterial = false;  // a model without a body material ignores paint and texture calls
    engine::Color corCarroceria = engine::Color::white;
    int32_t texturaAtual = -1;
    int32_t qtdTexturas = 2;
    bool fim = false;
    engine::Vector3 _initialColliderSize;

    int32_t VidaAtual() const { return vidaAtual_; }
    void VidaAtual(int32_t v) { vidaAtual_ = v; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ModArmaFrontal(int32_t level);
    void ModArmaLateral(int32_t level);
    void ModArmadura(int32_t level);
    void SetTextureIndex(int32_t index);
    void SetColor(const engine::Color& cor);
    void AddColliderHeight(float height);
    void ResetColliderHeight();
    void SetShadowEnabled(bool enabled);

    // The factors of the car in use for this run (post-game, intro run, or the car's record).
    struct Fatores {
        int32_t varsk, xp, poder;
    };
    static Fatores FatoresDaCorrida(const CarData* dados, bool fim, int32_t tutorial);

  private:
    int32_t vidaAtual_ = 0;
};
