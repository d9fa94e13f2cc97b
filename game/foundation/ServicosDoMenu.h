#pragma once

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

// The menu's history of visited tabs, as the main menu keeps it (memoriaMenus, contagemMemoria, back).
struct HistoricoDoMenu {
    std::vector<int>* memoriaMenus = nullptr;
    int* contagemMemoria = nullptr;
    bool* back = nullptr;
    std::function<void(int qualBotao, bool drag)> clique;
};

// Where the menu's screens of later issues plug in (tutorial, Play button, garage, power-ups, drones, reward
// screens, event prize, offer popup, main menu). Each caller tests its hook first, so the wallets, the fuel
// and the back key work with the screens that exist and pick the others up when they register.
class ServicosDoMenu {
  public:
    // TutorialMenu.tutorial.
    static inline std::function<int()> passoTutorial;
    // TutorialMenu.MudaTutorial with the step it reaches set in memory (the garage's guided purchases).
    static inline std::function<void(int passo)> avancaTutorial;
    // ControlaMenu.qualBotaoAtual; without the bar, the screens act as the visible one.
    static inline std::function<int()> abaAtual;
    // The pager centred on a tab's screen.
    static inline std::function<void(int aba)> centraMenu;
    // Jogar.Joga.
    static inline std::function<void()> jogar;
    // ControlaTelaCarros.AtualizaNotificacoesOuro / AtualizaNotificacoesGema.
    static inline std::function<void()> atualizaNotificacoesOuro;
    static inline std::function<void()> atualizaNotificacoesGema;
    // ControlaTelaPowerUps.Seta(soOuro).
    static inline std::function<void(int soOuro)> powerUpsSeta;
    // ControlaTelaDrones.AtualizaPossibilidade.
    static inline std::function<void()> dronesAtualizaPossibilidade;
    // ControlaTelaRewarded.Fecha of the screen on that object.
    static inline std::function<void(engine::GameObject& tela)> fechaRewarded;
    // ControlaPremioEvento.PegaPremio.
    static inline std::function<void()> pegaPremioEvento;
    // ControlaPromptPromo.OpenedInstance exists / its Close.
    static inline std::function<bool()> promoAberta;
    static inline std::function<void()> fechaPromo;
    // ControlaPromocoes.CenterOnSpecialOffer: the shop centred on its special offer.
    static inline std::function<void()> centraOfertaEspecial;
    // ControlaPromocoes: trusted time is known, the shop's offline lock goes.
    static inline std::function<void()> escondeTravaOffline;
    // BauFree.ChecaBau() and BauGemas.ChecaBau(false): the chests brought up to date after a clock reading.
    static inline std::function<void()> checaBauFree;
    static inline std::function<void()> checaBauGemas;
    // ControlaMenu.Instance's history; nullptr when there is no menu.
    static inline std::function<HistoricoDoMenu*()> menu;

    // The menu's tutorial step; without the tutorial controller, the save key "tutorial" it is loaded from.
    static int PassoTutorial();
    // Starts the run: the Play button's, else the run scene is loaded directly.
    static void Jogar();
    // Tests: every hook cleared.
    static void Reset();
};
