#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CustomYieldInstruction;
class GameObject;
}  // namespace engine

class RetornoGameplay;

// Where the settlement's neighbours of later issues plug in: the game's ad bridge, the rating flow, the gem
// chest, the promotions, the menu tutorial, the reward screens and the boss map. Each caller tests its hook
// first: without the ad bridge there is no offer and no interstitial, without the map its close step runs at
// once, and the rest is skipped.
class ServicosDoRetorno {
  public:
    // The ad bridge (ControlaAds): controle = the settlement; RewardedAdDisponivel(comBusca);
    // RewardedAdBuscaLigada; ShowInterstitial(placement); normal = true, then MostraAd(placement).
    static inline std::function<void(RetornoGameplay*)> registraControle;
    static inline std::function<bool(bool comBusca)> rewardedAdDisponivel;
    static inline std::function<bool()> rewardedAdBuscaLigada;
    static inline std::function<void(const std::string& placement)> showInterstitial;
    static inline std::function<void(const std::string& placement)> mostraAd;
    // The ad-search panel (promptBuscaAd) set up with the placement, the on-shown action (which sets the
    // bridge's normal flag) and the close action, then opened in the dialog frame.
    static inline std::function<void(const std::string& placement, std::function<void()> aoFechar)>
        abreBuscaAd;

    // Rate.RunFlow: the wait for its end.
    static inline std::function<std::shared_ptr<engine::CustomYieldInstruction>()> avaliacao;

    // BauGemas: podeContar, ContaGemas(gemas), ChecaBau(false).
    static inline std::function<bool()> bauPodeContar;
    static inline std::function<void(int gemas)> bauContaGemas;
    static inline std::function<void()> bauChecaBau;

    // ControlaPromocoes: a queue offer is live / shown in the offer popup with show type "open"; a cover
    // offer is live / shown with "click_home".
    static inline std::function<bool()> temPromoFila;
    static inline std::function<void()> mostraPromoFila;
    static inline std::function<bool()> temOfertaCapa;
    static inline std::function<void()> mostraOfertaCapa;

    // TutorialMenu: temTutorial (a step is on screen), the menu's step set, the hand over the Play button
    // shrunk, and the guided steps.
    static inline std::function<bool()> temTutorial;
    static inline std::function<void(int passo)> setaPassoTutorial;
    static inline std::function<void()> escondeMaoJogar;
    static inline std::function<void()> abreTutorialMecanico;
    static inline std::function<void()> abreTutorialPersonagem;
    static inline std::function<void()> abreTutorialMissoes;

    // ControlaTelaRewarded of a reward screen: Coletar, its countdown label, shown (when the offer comes up
    // and when reopened), its change played. (Fecha is ServicosDoMenu::fechaRewarded.)
    static inline std::function<void(engine::GameObject& tela)> coletarRewarded;
    static inline std::function<void(engine::GameObject& tela, int tempo)> cronometroRewarded;
    static inline std::function<void(engine::GameObject& tela)> mostraRewarded;
    static inline std::function<void(engine::GameObject& tela)> trocaRewarded;

    // AbreMapa.Abre.
    static inline std::function<void()> abreMapa;
    // ControlaTelaCarros.TrocaCarroMais.
    static inline std::function<void()> trocaCarroMais;

    // Opens the boss map; without it, the map's close step runs at once (FechouMapa).
    static void AbreMapa();
    // The map's close after a stage clear: with "passouFase" at 2 it goes to 0 and the XP bar runs its check
    // with the stage-passed flag.
    static void FechouMapa();
    // Tests: every hook cleared.
    static void Reset();
};
