#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

class MoveCarro;
class ControlaObjetos;
class ControlaGameplay;
class ControlaAchievsGUI;

// A pick-up thrown on the road by a destroyed car. It scatters ahead of the player, spins, and hands its
// effect to the car when the collector trigger (BonusColisao) meets the player.
class Bonus : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    enum class Tipo : int32_t {
        Ultra = 0,
        Bullet = 1,
        Veiculo = 2,
        Magneto = 3,
        Vida = 4,
        Tiro = 5,
        Pontos = 6,
        Especial = 7,
        Drone = 8,
        Gema = 9,
        OuroExtra = 10,
        Ouro = 11,
        XP = 12,
        Missao = 13,
        Hovercraft = 14,
    };

    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<ControlaAchievsGUI> achievs;
    engine::Ref<engine::Rigidbody> rigid;  // scene
    engine::Ref<engine::Transform> trans;
    bool contaNaTela = false;  // scene: counts in ControlaObjetos::qtdBonusNaTela
    float velocidade = 10.0f;  // spin, degrees per second
    float rotacao = 0.0f;
    engine::Ref<engine::Transform> simbolo;  // scene
    bool mudou = true;                       // the symbol is in its 2D orientation
    engine::Ref<engine::ParticleSystem> particulaOuro;
    engine::Ref<engine::GameObject> sombra, auraOuro;
    int32_t qualAchievBloco8 = 0, indexBloco8 = 0;
    int32_t qualAchievBloco11 = 0, indexBloco11 = 0;
    int32_t qualAchievBloco12 = 0, indexBloco12 = 0;
    Tipo tipo = Tipo::Ouro;  // scene

    // The body's top speed on the road.
    static constexpr float kVelocidadeMaxima = 25.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The collect action: achievements, then the kind's effect on the car.
    void GerenciaBonus();
    // The end of a coin or gem burst: body, shadow and glow shown again, the pick-up returns to its pool.
    void Desabilita();

  private:
    void PegaLinks();
    bool ligado_ = false;
    bool vendo3D_ = false;
    bool primeiroQuadro_ = true;
};
