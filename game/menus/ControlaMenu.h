#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/async/Event.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenWidth.h"
#include "game/foundation/ServicosDoMenu.h"

// The menu's tab bar and pager: five screens side by side (1 cars, 2 drones, 3 home, 4 missions, 5 shop),
// reached by tapping a tab or swiping. Either way the tab is selected, the bar animates, the tab's side
// effects run (mission dialog, shop offer, tutorial, analytics) and the visit goes into the history the back
// key walks.
class ControlaMenu : public engine::Behaviour {
  public:
    static constexpr int kAbas = 5;
    static constexpr int kAbaInicio = 3;
    static constexpr float kDuracao = 0.2f;
    static constexpr int kAlturaMissao = 1250;
    static constexpr const char* kSpriteSelecionado = "MENU-CONTORNO-MAIOR";
    static constexpr const char* kSpriteNormal = "MENU-CONTORNO";
    // Local x of each button (columns) with each tab selected (rows): the gaps make room for the wider
    // selected button.
    static constexpr std::array<std::array<float, kAbas>, kAbas> kLayout{{
        {-350, -100, 75, 250, 425},
        {-425, -175, 75, 250, 425},
        {-425, -250, 0, 250, 425},
        {-425, -250, -75, 175, 425},
        {-425, -250, -75, 100, 350},
    }};
    // The selected icon's local y.
    static constexpr std::array<float, kAbas> kIconeSelecionadoY{13, 13, 13, 20, 17};

    // What one tab is made of (botao<n>, icone<n>, texto<n>, spriteBotao<n> and its widget tweens).
    struct Aba {
        engine::Ref<engine::Transform> botao;
        engine::Ref<engine::Transform> icone;
        engine::Ref<engine::ui::Label> texto;
        engine::Ref<engine::ui::Sprite> spriteBotao;
        engine::Ref<engine::ui::TweenWidth> larguraBotao;
        engine::Ref<engine::ui::TweenHeight> alturaBotao;
        engine::Ref<engine::ui::TweenWidth> larguraBGBotao;
        engine::Ref<engine::ui::TweenHeight> alturaBGBotao;
        engine::Ref<engine::ui::TweenColor> corBotao;
        engine::Ref<engine::ui::TweenColor> corIcone;
        engine::Ref<engine::ui::TweenColor> CorTexto;
        engine::Ref<engine::ui::TweenWidth> larguraIcone;
        engine::Ref<engine::ui::TweenHeight> alturaIcone;
        // Tabs 4 and 5: the highlight's size (larguraFundo4, alturaFundo4...).
        engine::Ref<engine::ui::TweenWidth> larguraFundo;
        engine::Ref<engine::ui::TweenHeight> alturaFundo;
        // botao<n>SetaEsq, botao<n>SetaDir (tab 1 has no left arrow, tab 5 no right one).
        engine::Ref<engine::Transform> setaEsq;
        engine::Ref<engine::Transform> setaDir;
        // notificacao1, 2 and 4; none on tabs 3 and 5.
        engine::Ref<engine::Transform> notificacao;

        // The widget tweens played forward on selection and in reverse on deselection.
        std::array<engine::ui::WidgetTween*, 11> Tweens() const;
    };

    static engine::Ref<ControlaMenu> Instance;
    // Raised with the tab on every Clique (a tap raises it twice: the outer call and the pager's nested one).
    static engine::Event<int> OnChangeMenuEvent;

    // Index = tab - 1.
    std::array<Aba, kAbas> abas;
    engine::Ref<engine::Transform> notificacao1, notificacao2, notificacao4;

    engine::Ref<engine::GameObject> fundo4;
    engine::Ref<engine::Transform> balao4;
    bool ehNovaMissao = false;
    engine::Ref<engine::Transform> promptMissao;
    bool abreMissao = false;

    engine::Ref<engine::GameObject> fundo5;
    engine::Ref<engine::Transform> balao5;
    engine::Ref<engine::Transform> specialPromoOfferTimer;

    float iconDeselectedPositionY = 0.0f;
    float textDeselectedPositionY = -50.0f;
    float textSelectedPositionY = -62.0f;
    float textDeselectedScale = 0.8f;
    float textSelectedScale = 1.0f;

    engine::Ref<engine::ui::CenterOnChild> centro;
    std::array<engine::Ref<engine::Transform>, kAbas> telaCentralizada;

    int qualTelaAtual = 0;
    int qualBotaoAtual = 0;
    std::vector<int> memoriaMenus;
    int contagemMemoria = 0;
    bool back = false;
    engine::Ref<engine::AudioSource> woosh;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Selects tab qualBotao (1..5). drag: the call comes from the pager's centring (a swipe, or the nested
    // call of a tap); a tab button and the back key pass false, and the pager is asked to centre first.
    void Clique(int qualBotao, bool drag);
    // The pager's centring callback, with the screen it centres.
    void Centralizado(engine::GameObject* tela);

  private:
    void Seleciona(int aba, bool drag);
    void Deseleciona(int aba);
    void AnimaSelecao(int aba);
    void SelecionaMissoes(bool drag);
    void SelecionaLoja(bool drag);
    void AbreDialogoMissao(bool podeFechar);
    // Hides the tutorial hand and moves the tutorial on (the tab's guided step).
    static void AvancaTutorial();

    HistoricoDoMenu historico_;
};
