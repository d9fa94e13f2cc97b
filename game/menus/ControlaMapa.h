#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TweenAlpha.h"
#include "game/ui/PromptInstance.h"

class CentroMapa;
class ControlaRivais;
class ControleFases;
class RetornoGameplay;

// The boss map: the thirty stages as a road of ten gangs, each stage with its boss and four rivals, what is
// done and what each pays. The player collects here the prize of every rival beaten in a run ("rivaisMortos":
// 0 not beaten, 1 beaten, 2 collected). After a stage pass it centres on that stage, blows up its boss's mark
// and glides on to the next. It also carries the tutorial's step 31.
class ControlaMapa : public PromptInstance {
  public:
    static constexpr const char* kPrompt = "Prompt-Mapa";
    static constexpr int32_t kFases = 30;
    static constexpr int32_t kRivais = 120;
    static constexpr int32_t kGangues = 10;
    static constexpr int32_t kPassoTutorial = 31;
    static constexpr float kFora = 1400.0f;
    static constexpr float kSlide = 0.3f;
    static constexpr float kAtrasoExplosao = 1.5f;
    static constexpr float kAtrasoCentro = 0.1f;
    static constexpr float kAtrasoPassou = 2.5f;
    static constexpr float kMolaTutorial = 200.0f;
    static constexpr float kMolaLenta = 1.0f;

    engine::Ref<ControlaRivais> rivais;
    engine::Ref<ControleFases> fases;
    engine::Ref<RetornoGameplay> retorno;

    // By gang.
    std::vector<engine::Ref<engine::GameObject>> faseCompleta;
    std::vector<engine::Ref<engine::ui::Texture>> logotipos;
    // By stage.
    std::vector<engine::Ref<engine::ui::Sprite>> barras;
    std::vector<engine::Ref<engine::ui::Label>> varskChefes;
    std::vector<engine::Ref<engine::ui::Texture>> fotosChefes;
    std::vector<engine::Ref<engine::ui::Label>> nomesChefes;
    std::vector<engine::Ref<engine::ui::Label>> premiosChefes;
    std::vector<engine::Ref<engine::GameObject>> coletadosChefes;
    std::vector<engine::Ref<engine::GameObject>> checkChefes;
    std::vector<engine::Ref<engine::GameObject>> coletasChefes;
    std::vector<engine::Ref<CentroMapa>> center;
    std::vector<engine::Ref<engine::GameObject>> tweenChefes;
    // By rival (stage index x 4 + rival).
    std::vector<engine::Ref<engine::ui::Label>> varskRivais;
    std::vector<engine::Ref<engine::ui::Sprite>> fotosRivais;
    std::vector<engine::Ref<engine::ui::Label>> nomesRivais;
    std::vector<engine::Ref<engine::ui::Label>> premiosRivais;
    std::vector<engine::Ref<engine::Transform>> iconesMoedasRivais;
    std::vector<engine::Ref<engine::GameObject>> coletasRivais;
    std::vector<engine::Ref<engine::GameObject>> coletadosRivais;
    std::vector<engine::Ref<engine::GameObject>> infosRivais;
    std::vector<engine::Ref<engine::GameObject>> checkRivais;

    engine::Ref<engine::Transform> container;
    engine::Ref<engine::ui::TweenAlpha> tween;
    // Its drag input is the view itself: switched off, the road does not move under the finger.
    engine::Ref<engine::ui::ScrollView> scroll;
    engine::Ref<engine::Transform> botaoFechar;
    engine::Ref<CentroMapa> centerFim;
    engine::Ref<engine::Transform> mira;
    engine::Ref<engine::Transform> explosaoContainer;
    engine::Ref<engine::ParticleSystem> explosao;
    engine::Ref<engine::AudioSource> somExplosao;
    engine::Ref<engine::Transform> maoTutorial;
    engine::Color corLimpa{0.95f, 0.75f, 0.25f, 1.0f};
    engine::Color corCinza{0.45f, 0.47f, 0.52f, 1.0f};
    bool fim = false;
    bool aberto = false;
    std::vector<int32_t> situacaoRivais;

    void OnEnable() override;
    void Start() override;
    void Close() override;
    engine::TweenHandle GetOpenAnimation() override;
    engine::TweenHandle GetCloseAnimation() override;
    void DisposePromptInstance() override;
    void OnPromptFinishedOpening() override;

    void ColetaRival(int32_t qualRival, bool ehDrone);
    void Fecha();
    void Inicia();
    void Explosao();
    void CompletaCentralizacao();
    void CompletaCentralizacaoPassou();
    void TutorialPassoDois();
    void CompletaTutorial();

    // The saved rival states, 120 of them: a missing list is made and a short one padded with zeros (both
    // saved), as the run reads them.
    static std::vector<int32_t> CarregaRivais();
    // The score at which rival i comes: its stage's goal times its percent, in 64 bits.
    static int64_t VarskRival(uint32_t metaFase, int32_t percentual);

  private:
    int32_t FaseAtual() const;
    bool Passou() const;
    void Depois(float segundos, std::function<void()> acao);
    engine::Coroutine Espera(float segundos, std::function<void()> acao);
    void LigaCentro(int32_t fase, float mola);
    void DesligaCentro(int32_t fase);
    void Arrasto(bool ligado);
    static int Passo();
};
