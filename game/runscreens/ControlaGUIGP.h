#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"

class ControlaGameplay;
class MoveCarro;
class ControlaAchievsGUI;
class ControleFases;
class ControlaRivais;
class ControlaXPGP;

namespace Zendrel::Ads {
class ShowBanner;
}

// The run's screens: the start screen, the top items and bar, pause, the lens behind the death and results
// screens, the death and revive screen, the three results panels and the way back to the menu, which it
// preloads from the first frame. The alerts' stand-ins live here until the alert banners exist.
class ControlaGUIGP : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    enum class TelaID : int32_t {
        Inicial = 0,
        Pause = 1,
        Morto = 2,
        Final_1 = 3,
        Final_2 = 4,
        Final_3 = 5,
        BuscaAdContinue = 6,
        BuscaAdBooster = 7,
    };

    static engine::Ref<ControlaGUIGP> Instance;

    // Panels slide between these local x positions.
    static constexpr float kFora = 1400.0f;
    static constexpr int32_t kTempoContinue = 6;
    static constexpr int32_t kBarras = 7;

    // State.
    TelaID qualTela = TelaID::Inicial;
    bool lenteTirada = false;
    bool telaPauseAberta = false;
    bool podePausar = true;
    int32_t tempoAtual = kTempoContinue;
    int32_t qtdContinues = 0;
    std::vector<int32_t> valoresContinue;  // scene: price factors; entry 0 is not used
    std::vector<int32_t> ValoresContinue;  // this run's revive prices
    int32_t valorContinueAtual = 0;
    bool morreu = false;
    int32_t qualTt = 0;
    bool alertaMissaoAtivo = false;
    bool fim = false;
    bool jaViuAdGP = false;
    bool ArrivedOnBoss() const { return arrivedOnBoss_; }
    std::shared_ptr<engine::AsyncOperation> asyncLoad;
    // The stage index the run plays, as it was on the first frame (a stage clear advances the stage state).
    int32_t faseJogada = 0;

    // The run's singletons, taken on the first frame.
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaAchievsGUI> achievs;
    engine::Ref<ControleFases> fase;
    engine::Ref<ControlaRivais> rivais;

    // Scene: the banner request and the sounds.
    engine::Ref<Zendrel::Ads::ShowBanner> _showBanner;
    engine::Ref<engine::AudioSource> woosh, audioContagem, audioRecorde, melhorSom, contagem, contagem1,
        contagem2, contagem3, contagem4;

    // Scene: roots.
    engine::Ref<engine::GameObject> telaInicial, topoItens, topo, telaPause, telaMorto, telaFinal, telaSair,
        fundoLente, telaBuscaAd;
    engine::Ref<engine::ui::TweenAlpha> lenteAlpha;
    engine::Ref<engine::ui::TapArea> colLente;
    engine::Ref<engine::GameObject> alertaPreChefe, alertaChefe, alertaTutorial, alertaMissao, alertaAchiev;
    // Start screen.
    engine::Ref<engine::GameObject> principal, fundoInicial, tituloInicial, botaoUltra, botaoTiro,
        botaoDunveld, missao, achievsTutorial, botaoJogar, iconeOuro;
    // Top items.
    engine::Ref<engine::ui::Label> qtdOuro, qtdGemas;
    std::vector<engine::Ref<engine::ui::Sprite>> barras;
    engine::Color corCheia{1.0f, 0.8f, 0.1f, 1.0f};
    engine::Color corVazia{0.3f, 0.3f, 0.3f, 1.0f};
    // Top bar.
    engine::Ref<engine::GameObject> barraUsuario, barraComputador, iconeDunveld;
    engine::Ref<engine::ui::Sprite> fotoUsuario;
    engine::Ref<engine::ui::Label> nomeUsuario;
    // Pause.
    engine::Ref<engine::GameObject> botaoJogarPause, missaoPrincipal, missao1, missao2, missao3,
        achievsContainer;
    engine::Ref<engine::ui::TweenAlpha> tweenAlpha;

    // Death screen.
    engine::Ref<engine::GameObject> telaContinue, compraContinue, cronometro, botaoGema, botaoAd, sairMorto,
        dunveldFaltando, recordeDunveld, dunveldChefe, faltaProRecorde;
    engine::Ref<engine::ui::Label> tempo, textoContinue, recordeTexto, faltaChefe, faltaChefeExplica,
        faltaMelhor;
    engine::Ref<engine::ui::TweenScale> barraTempo;
    engine::Ref<engine::ui::Sprite> fotoMelhorMorto, fotoChefeMorto, fotoUsuarioMorto;

    // Results.
    engine::Ref<engine::GameObject> finalMissao, finalRivais, finalPrincipal, telaFinalRivais, telaFinalTaca,
        checkChefe, melhorDunveld, bandeiraEsq, bandeiraDir, personagem;
    std::vector<engine::Ref<engine::ui::Sprite>> fotosRivais;   // rival1 to rival4
    std::vector<engine::Ref<engine::ui::Label>> nomesRivais;    // nomeRival1 to nomeRival4
    std::vector<engine::Ref<engine::GameObject>> checksRivais;  // checkRival1 to checkRival4
    engine::Ref<engine::ui::Sprite> chefeFoto;
    engine::Ref<engine::ui::Label> nomeChefe, ouroFinal, gemasFinal, dunveldFinal, distanciaFinal,
        destruidosFinal, missaoColetado;
    engine::Ref<ControlaXPGP> xpFinal;  // the rivals panel's XP bar

    // Banners (editor-set): two bars each that slide in from opposite sides, some with a background band.
    engine::Ref<engine::GameObject> alertaPC, alertaBaixoPC, fundoAlertaPC;
    engine::Ref<engine::ui::Label> tipoPreChefe;
    engine::Ref<engine::GameObject> alertaCh, alertaBaixoCh, fundoAlertaCh, fotoCh, gangueCh;
    engine::Ref<engine::ui::Sprite> avatarCh, logoGangue;
    engine::Ref<engine::ui::Label> nomeCh, nivelCh;
    engine::Ref<engine::GameObject> alertaTut, alertaBaixoTut;
    engine::Ref<engine::ui::Label> nivelTut;
    engine::Ref<engine::GameObject> alertaMss, alertaBaixoMss;
    engine::Ref<engine::GameObject> alertaAcv, alertaBaixoAcv;
    engine::Ref<engine::GameObject> alertaTt;
    engine::Ref<engine::ui::Label> textoTt;
    // The quit dialog's sliding container.
    engine::Ref<engine::GameObject> containerSair;
    engine::Ref<engine::Transform> chefe;  // boss icon of the "next" panel
    // The time scale the quit dialog found: Cancel gives it back when the run cannot pause.
    float escalaAntesDoSair = 1.0f;

    static constexpr float kAlertaPreChefe = 3.0f;
    static constexpr float kAlertaChefe = 3.0f;
    static constexpr float kAlertaTreino = 2.5f;
    static constexpr float kAlertaMissao = 3.0f;
    static constexpr float kAlertaAchiev = 3.0f;
    static constexpr float kAlertaTutorial = 3.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Start, top, pause, lens, back key, leaving.
    void AtualizaValores();
    void IniciaTelaInicial();
    void TiraTelaInicial();
    void CompletaTelaInicial();
    void IniciaTopoItens();
    void TiraTopoItens();
    void IniciaTopo();
    void TiraTopo();
    void IniciaLente();
    void TiraLente();
    void CliqueLente();
    void IniciaTelaPause();
    void TiraTelaPause();
    void CompletaTelaPause();
    void ContaAchiev();
    void Voltar();
    void Permite();
    bool ShouldShowBanner() const;

    // Death and revive.
    void IniciaTelaMorto();
    void Cronometro();
    void TiraTelaMorto(bool tiraLente);
    void CompletaTelaMorto();
    void AudioRecorde();
    void ComprarContinue();
    void TiraContinue();
    void TiraContinueAd();
    void MostraContinueBuscaAd(const std::string& placement, std::function<void()> aoMostrarAd);
    void TiraContinueBuscaAd();
    // Cancels the screens' timers. The alerts' ladder hooks go too only when the run is over: a revive
    // keeps a boss that was being announced.
    void CancelaTimers(bool comAlertas);

    // Results.
    void IniciaTelaFinal(bool matouChefe);
    void TelaRivais();
    void TelaPrincipal();
    void VoltaMenu();
    void SalvaDados();
    engine::Coroutine Contador(int32_t valorInicial, int32_t valorFinal, engine::Ref<engine::ui::Label> texto,
                               float duracao, float delay);

    // The ad-search panel of a booster video, over the start screen.
    void MostraBoosterBuscaAd(const std::string& placement, std::function<void()> aoMostrarAd);
    void TiraBoosterBuscaAd();

    // Banners; each closes by itself and ends in its completion step.
    void AlertaPreChefe(int32_t qualPreChefe);
    void TiraAlertaPreChefe();
    void CompletaAlertaPC();
    void AlertaChefe();
    void TiraAlertaChefe();
    void CompletaAlertaCh();
    void AlertaTutorialNiveis();
    void TiraAlertaTutorialNiveis();
    void CompletaAlertaTutorialNiveis();
    void AlertaMissao();
    void TiraAlertaMissao();
    void CompletaAlertaMissao();
    void AlertaAchiev();
    void TiraAlertaAchiev();
    void CompletaAlertaAchiev();
    void AlertaTutorial(int32_t qualTutorial);
    void TiraAlertaTutorial();
    void CompletaAlertaTutorial();
    // The quit dialog.
    void Sair();
    void TiraTelaSair();
    void CompletaTelaSair();

    // The boss's level inside its gang (1 to 3) for a stage index.
    static int32_t NivelDoChefe(int32_t faseIndice);
    // The training banner's step text after "tutorialTreino" ("" for a step that is no training run); the
    // count reads right to left in Arabic.
    static std::string PassoDoTreino(int32_t passo, bool arabe);

    // The revive prices of a run: "resurrect_cost_initial", then each factor after the first times
    // "resurrect_cost_multiplier", saturated at the 32-bit range. A negative remote value is logged and its
    // in-code default (1) used.
    static std::vector<int32_t> PrecosContinue(const std::vector<int32_t>& fatores, int32_t inicial,
                                               int32_t multiplicador);
    // The price on offer at a death: the entry at the index multiplied in place by the stage factor (2 from
    // stage index 6, 3 from 12, 4 from 21), saturated; the index moves on up to the last entry.
    static int32_t PrecoDaMorte(std::vector<int32_t>& precos, int32_t& indice, int32_t faseIndice);
    // The count-up's text while it runs: millions and thousands cut, with "M" or "K".
    static std::string TextoContando(int32_t valor);
    // The gap to the best score, in the unit the run score calls for.
    static std::string TextoFalta(double melhor, double varsk);
    // The avatar sprite of the saved picture number; a number of no picture is logged and the unknown
    // picture shown.
    static std::string SpriteDoPersonagem(int32_t numero);

  private:
    engine::Coroutine Carrega();
    void SalvaResultados(bool rivaisEAchievs, bool achievsSempre);
    void ReiniciaContagem();
    void MostraBanner(bool mostra);
    void Som(const engine::Ref<engine::AudioSource>& som, float atraso = 0.0f);
    // The menu's search panel for a video, which calls aoFechar when it closes; a build without one calls
    // it at once.
    void AbreBuscaAd(const std::string& placement, std::function<void()> aoMostrarAd,
                     void (ControlaGUIGP::*aoFechar)());
    int32_t PassoTutorial() const;
    bool ModoNormal() const;
    // The pause panel is on screen: banners asked for now are dropped.
    bool PausaNaTela() const;
    ControlaGameplay* Jogo() const;

    bool arrivedOnBoss_ = false;
    bool recordeNaMorte_ = false;
    // What the run has already added to the lifetime totals, so a later save adds only what it gained since.
    double varskSalvo_ = 0.0;
    double distanciaSalva_ = 0.0;
};
