#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/CarData.h"
#include "game/run/GiraRodas.h"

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
    // The wheel spinners: the first two stop when the car is a wreck or the stage is over.
    std::vector<engine::Ref<GiraRodas>> giraRodas;
    // The body's paint (may be absent): the run's colour calls tint it.
    std::shared_ptr<engine::Material> materialCarroceria;
    // Mount points and effect objects of the model (scene), used by the car controller, the shots, the
    // drones and the specials.
    engine::Ref<engine::Transform> carroTrans;
    std::vector<engine::Ref<engine::GameObject>> disparosFrente;  // front muzzle flashes by gun level
    engine::Ref<engine::Transform> tiroNormal, tiroEsquerda, tiroDireita;
    engine::Ref<engine::Transform> armaLateral, armaFrontal;
    engine::Ref<engine::Transform> droneEsq, droneDir;
    engine::Ref<engine::Transform> armaEspecialTiro;
    engine::Ref<engine::GameObject> armaEspecialArma;
    engine::Ref<engine::GameObject> asas;
    engine::Ref<engine::Transform> asaDir, asaEsq, lemeDir, lemeEsq;
    engine::Ref<engine::GameObject> hovercraft;
    engine::Ref<engine::GameObject> auraUltra, auraBullet, auraTiro, auraPontos, auraMagneto, auraEspecial,
        auraDrone4, auraDrone7;
    engine::Ref<engine::Transform> ultraSetaScale;
    engine::Ref<engine::ParticleSystem> loadUltra, loadBullet, loadTiro, loadPontos, loadMagneto, loadMissao,
        loadVida, loadXP, loadRival;
    engine::Ref<engine::GameObject> marcas;                 // tyre marks
    engine::Ref<engine::ParticleSystem> particulaExplosao;  // the wreck's fire, from the death to the revive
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
    // Switches the two wheel spinners (elements 0 and 1) on or off.
    void LigaRodas(bool ligado);

    // The factors of the car in use for this run (post-game, intro run, or the car's record).
    struct Fatores {
        int32_t varsk, xp, poder;
    };
    static Fatores FatoresDaCorrida(const CarData* dados, bool fim, int32_t tutorial);

  private:
    int32_t vidaAtual_ = 0;
};
