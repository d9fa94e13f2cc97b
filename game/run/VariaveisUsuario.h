#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenAlpha.h"

class ControleCarro;

// The player's state for one run: upgrade levels, life, death and revive. Every hit or heal passes Dano.
class VariaveisUsuario : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    // After the car rig (its VidaAtual) and before the run controller (which reads levelEspecial).
    static constexpr int kExecutionOrder = -10;
    static engine::Ref<VariaveisUsuario> Instance;
    // The garage sells armour up to this level.
    static constexpr int32_t kNivelMaximoArmadura = 10;

    int32_t tutorial = 0;
    float vida = 100.0f;
    float vidaAtual = 100.0f;
    bool vivo = true;
    float preenchimentoBarra = 1.0f;  // the life bar's fill target
    int32_t levelTiro = 1, levelTiroLateral = 0, levelArmadura = 0, levelEspecial = 0;
    int32_t levelVeiculo = 0, levelHovercraft = 0, levelUltra = 0, levelTiroPU = 0, levelMagneto = 0,
            levelDobro = 0, levelBullet = 0, levelVida = 0;
    bool animaDano = true;
    engine::Ref<engine::ui::TweenAlpha> danoAlpha;  // scene: the red screen flash
    engine::Ref<engine::BoxCollider> colliderPista;
    engine::Ref<engine::Camera> camObj;  // scene: the run camera, kicked out by the wreck
    engine::Ref<engine::AudioSource> audioMorte, audioAtingido;  // scene: death and hit sounds
    bool droneEscudo = false;
    bool paraEventos = false;
    int32_t qtdContinues = 0;
    bool podeMexer = true;
    bool acabou = false;
    bool gira = false;
    int32_t qualAchievBloco9 = 0;
    int32_t indexBloco9 = 0;
    bool contaAchiev = true;
    // Hit shakes asked for (strong, light), read by the tests.
    int32_t qtdTremidaForte = 0, qtdTremidaLeve = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Dano(int32_t dano, bool tremeCam);
    void Morreu();
    void Continua();
    void ParaEspecial();

    void TelaGUI();
    void TelaGUITutorial();
    void RemoveBonus();
    void LiberaMexer() { podeMexer = true; }
    void AchievCronometro();

    // The upgrade levels for the mode: saved keys, the event car's "hist..." keys, or the intro run's set.
    void LeNiveis(bool eventos, int32_t carroEvento, bool introducao);

  private:
    // The red flash up to `alfa` over `duracao` seconds (0: the duration it has), from its beginning.
    void Pisca(float alfa, float duracao = 0.0f);
};
