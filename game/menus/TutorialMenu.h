#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Label.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"

class MaoTutorial;

// The menu's tutorial: one step (save key "tutorial", 0 for a new player up to 100) says which guided action
// comes next. It shows an instructor with balloons over a dimmed menu, lifts one control at a time above the
// dimming and points a bobbing hand at it; the tab bar, the screens and the run move the step on.
class TutorialMenu : public engine::Behaviour {
  public:
    static constexpr int kFinalizado = 50;
    static constexpr int kFim = 100;
    // Balloons and figures wait off screen at this local x.
    static constexpr float kFora = 1400.0f;
    static constexpr float kPersonagemX = 340.0f;
    // The main hand sits this far from what it points at, so that the fingertip is on it.
    static inline const engine::Vector3 kPontaDaMao{34.0f, 41.0f, 0.0f};

    static engine::Ref<TutorialMenu> Instance;

    int32_t tutorial = 0;
    bool temTutorial = false;
    engine::Ref<engine::ui::TapArea> col;
    engine::Ref<engine::GameObject> tutorialGO;
    engine::Ref<engine::ui::TweenAlpha> lente;
    engine::Ref<engine::Transform> personagem;
    engine::Ref<engine::Transform> balao;
    engine::Ref<engine::ui::Label> texto;
    engine::Ref<engine::Transform> balaoIntro;
    engine::Ref<engine::Transform> balaoLoja;
    engine::Ref<engine::ui::Label> textoLoja;
    engine::Ref<engine::Transform> balaoMissoes;
    engine::Ref<engine::ui::Label> textoMissoes;
    engine::Ref<engine::Transform> mecanico;

    engine::Ref<engine::Transform> mao;
    engine::Ref<MaoTutorial> moveMao;
    engine::Ref<MaoTutorial> maoCorrida;
    engine::Ref<MaoTutorial> maoJogar;
    engine::Ref<MaoTutorial> maoPersonagem;

    engine::Ref<engine::Transform> botaoPlay;
    engine::Ref<engine::Transform> botaoCarros;
    engine::Ref<engine::Transform> botaoUpgradeLateral;
    engine::Ref<engine::Transform> botaoUpgradeLateralPosicaoMao;
    engine::Ref<engine::Transform> botaoCorrida;
    engine::Ref<engine::Transform> botaoMapa;
    engine::Ref<engine::Transform> pivotMapa;
    engine::Ref<engine::Transform> botaoDrones;
    engine::Ref<engine::Transform> botaoCompraDrones;
    engine::Ref<engine::Transform> botaoLoja;
    engine::Ref<engine::Transform> botaoMissoes;
    engine::Ref<engine::Transform> botaoPowerUps;
    engine::Ref<engine::Transform> botaoCompraCarro;
    engine::Ref<engine::Transform> botaoPersonagens;

    engine::Ref<engine::Transform> paiMenu;
    engine::Ref<engine::Transform> paiCarros;
    engine::Ref<engine::Transform> paiDrones;
    engine::Ref<engine::Transform> paiPowerUps;
    engine::Ref<engine::Transform> paiCompraCarro;
    engine::Ref<engine::Transform> paiConfig;
    engine::Ref<engine::Transform> pai;

    engine::Ref<engine::GameObject> som;
    engine::Ref<engine::GameObject> pularTutorial;
    engine::Ref<engine::AudioSource> somIn;
    engine::Ref<engine::AudioSource> somOut;
    engine::Ref<engine::AudioSource> audioMao;
    engine::Ref<engine::AudioSource> explosao;
    engine::Ref<engine::ParticleSystem> distorcao;
    // The rating dialog's content, shown by the review prompt.
    engine::Ref<engine::Transform> prompt;

    // What the menu's neighbours answer; each is tested first. The run settlement's level-up flag and whether
    // the level-up prompt is open (by default RetornoGameplay and ControlaXP).
    static inline std::function<bool()> passouDeNivel;
    static inline std::function<bool()> passouNivelAberto;
    // Hides the XP bar's input lock (by default ControlaXP.trava).
    static inline std::function<void()> escondeTravaXP;
    // The power-ups screen: open, the first vehicle power-up price, its vehicle button and the button's
    // home on the screen.
    static inline std::function<bool()> powerUpsAberta;
    static inline std::function<int()> primeiroPrecoVeiculo;
    static inline std::function<engine::Transform*()> botaoVeiculo;
    static inline std::function<engine::Transform*()> fundoVeiculo;
    static void ResetServicos();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Moves the tutorial on from the current step (the tap area, the back key, the tab bar, the screens).
    void MudaTutorial();
    // The displays of the current step.
    void AbreTutorialPersonagem();
    void AbreTutorialLoja();
    void AbreTutorialMissoes();
    void AbreTutorialMecanico();
    // Closers.
    void TiraTutorial();
    void TiraTutorialLoja();
    void TiraTutorialMecanico();
    // The hand over the Play button, the race tab's hand and the characters button's hand.
    void MaoJogar();
    void MaoCorrida();
    void TutorialPersonagens();
    // Shrinks the main hand (callers that move the step on from a tap do so first).
    void EscondeMao();
    // Points the main hand at a world position.
    void Mao(engine::Vector3 posicao);
    // Enables the tap area, except at the steps that wait for a control.
    void LiberaCol();

    // The menu's step is finished (50 or more); else the run's; true outside both scenes.
    static bool TutorialFinished();

  private:
    engine::Coroutine Inicio();
    engine::Coroutine Depois(float segundos, std::function<void()> acao);
    void Passo(int32_t novo, bool salva);
    void TutorialPadrao();
    void CompletaTira();
    void Levanta(engine::Transform* controle);
    static void Devolve(engine::Transform* controle, engine::Transform* casa);
    void Entra(engine::Transform* controle, std::function<void()> depois = {});
    void PersonagemEntra();
    void BalaoEntra(engine::Transform* b, std::function<void()> depois = {});
    void Sai(engine::Transform* t, float duracao, engine::Ease ease, float atraso = 0.0f,
             std::function<void()> depois = {});
    void Toca(engine::AudioSource* s);
    void DesligaCol();
    void EscondeSom();
    void SetaTexto(engine::ui::Label* label, const char* chave);
    void MaoSecundaria(MaoTutorial* m, engine::Transform* alvo);
    void Distorcao();
    void CompletaTutorialCorrer();
};
