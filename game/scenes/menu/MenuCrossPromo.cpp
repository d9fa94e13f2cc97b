#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Root.h"
#include "engine/ui/doc/UIDocument.h"
#include "engine/ui/doc/VisualElement.h"
#include "engine/ui/doc/VisualTreeAsset.h"
#include "game/ads/CrossPromoButton.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "sdk/crosspromo/CrossPromoController.h"

namespace game::menu {

namespace {

namespace doc = engine::ui::doc;
using engine::Color;

constexpr int kProfundidade = 1;
// Over the menu, under the dialogs (the stack from 50, the frame from 100).
constexpr int kProfundidadeTrava = 45;

// The panel's colours: a night sky behind, the game's orange for the main action.
const Color kFundo(0.05f, 0.07f, 0.12f, 1.0f);
const Color kTextoEscuro(0.20f, 0.10f, 0.02f, 1.0f);

doc::Label& Rotulo(doc::VisualElement& pai, const char* chave, int fonte, Color cor = Color::white) {
    auto& rotulo = pai.Add(std::make_unique<doc::Label>(std::string(chave)));
    rotulo.setText(engine::Localization::Get(chave));
    rotulo.style.fontSize = fonte;
    rotulo.style.color = cor;
    return rotulo;
}

template <typename T = doc::VisualElement>
T& Caixa(doc::VisualElement& pai, const char* nome, float largura, float altura) {
    auto& e = pai.Add(std::make_unique<T>(nome));
    e.style.width = doc::Length::Px(largura);
    e.style.height = doc::Length::Px(altura);
    return e;
}

// The main screen's close button, top right.
void Fechar(doc::VisualElement& raiz) {
    auto& topo = raiz.Add(std::make_unique<doc::VisualElement>("top"));
    topo.style.width = doc::Length::Percent(100);
    topo.style.alignItems = doc::Align::End;
    topo.style.height = doc::Length::Px(140);
    topo.style.paddingRight = 30.0f;
    topo.style.paddingTop = 20.0f;
    Caixa<doc::Button>(topo, "button-back", 110, 110).style.backgroundSprite = "botao_fechar";
}

// The list's way back (to the main screen, or out when there is none), top left.
void Voltar(doc::VisualElement& raiz) {
    auto& topo = raiz.Add(std::make_unique<doc::VisualElement>("top"));
    topo.style.width = doc::Length::Percent(100);
    topo.style.height = doc::Length::Px(140);
    topo.style.paddingLeft = 30.0f;
    topo.style.paddingTop = 20.0f;
    auto& voltar = Caixa<doc::Button>(topo, "button-back", 260, 100);
    voltar.style.backgroundSprite = "botao_secundario";
    voltar.style.alignItems = doc::Align::Center;
    voltar.style.justifyContent = doc::Align::Center;
    Rotulo(voltar, "voltar", 44);
}

void Tela(doc::VisualElement& raiz) {
    raiz.style.width = doc::Length::Percent(100);
    raiz.style.height = doc::Length::Percent(100);
    // A veil in the panel's colour: the window draws plain colours by that family.
    raiz.style.backgroundSprite = "lente_crosspromo";
    raiz.style.backgroundColor = kFundo;
    raiz.style.alignItems = doc::Align::Center;
}

// The main screen: the featured app's banner (3:4, the portrait banners' shape), its play button and the way
// to the list.
std::shared_ptr<doc::VisualTreeAsset> TelaPrincipal() {
    return std::make_shared<doc::VisualTreeAsset>("CrossPromoMainScreen", [](doc::VisualElement& raiz) {
        auto& tela = raiz.Add(std::make_unique<doc::VisualElement>("main-screen"));
        Tela(tela);
        Fechar(tela);
        auto& banner = Caixa(tela, "banner", 900, 1200);
        banner.AddToClassList("main-promo__banner");
        banner.style.marginBottom = 50.0f;
        auto& jogar = Caixa<doc::Button>(tela, "button-play-now", 700, 170);
        jogar.style.backgroundSprite = "botao_jogar";
        jogar.style.alignItems = doc::Align::Center;
        jogar.style.justifyContent = doc::Align::Center;
        jogar.style.marginBottom = 40.0f;
        Rotulo(jogar, "jogarAgora", 64, kTextoEscuro);
        auto& mais = Caixa<doc::Button>(tela, "button-more-games", 560, 130);
        mais.style.backgroundSprite = "botao_secundario";
        mais.style.alignItems = doc::Align::Center;
        mais.style.justifyContent = doc::Align::Center;
        Rotulo(mais, "maisJogos", 48);
    });
}

// The list: a grid of icon cells that the panel fills and centres.
std::shared_ptr<doc::VisualTreeAsset> ListaDeApps() {
    return std::make_shared<doc::VisualTreeAsset>("CrossPromoAppList", [](doc::VisualElement& raiz) {
        auto& tela = raiz.Add(std::make_unique<doc::VisualElement>("app-list-screen"));
        Tela(tela);
        Voltar(tela);
        Rotulo(tela, "maisJogos", 72).style.marginBottom = 40.0f;
        auto& lista = tela.Add(std::make_unique<doc::ScrollView>("app-list"));
        lista.style.width = doc::Length::Percent(100);
        lista.style.height = doc::Length::Px(1560);
        lista.contentContainer().style.flexDirection = doc::FlexDirection::Row;
        lista.contentContainer().style.flexWrap = true;
    });
}

std::shared_ptr<doc::VisualTreeAsset> CelulaDeApp() {
    return std::make_shared<doc::VisualTreeAsset>("CrossPromoAppCell", [](doc::VisualElement& raiz) {
        auto& celula = raiz.Add(std::make_unique<doc::Button>("app-cell"));
        celula.AddToClassList("app-cell");
        celula.style.width = doc::Length::Px(320);
        celula.style.alignItems = doc::Align::Center;
        celula.style.paddingTop = 20.0f;
        celula.style.paddingBottom = 20.0f;
        Caixa(celula, "icon", 240, 240).AddToClassList("app-cell__icon");
        auto& titulo = celula.Add(std::make_unique<doc::Label>("title"));
        titulo.AddToClassList("app-cell__label");
        titulo.style.fontSize = 36;
        titulo.style.marginTop = 12.0f;
    });
}

}  // namespace

Zendrel::CrossPromo::CrossPromoController& ConstroiCrossPromo(engine::Transform& menu) {
    // The panel draws through a root of its own, above the menu's, so the menu's can stop taking touches
    // while the panel keeps its own.
    auto& painelRaiz = engine::GameObject::Create("CrossPromo");
    painelRaiz.AddComponent<engine::ui::Root>();
    auto& painelGo = No(painelRaiz.transform(), "Painel");
    auto& documento = painelGo.AddComponent<doc::UIDocument>();
    documento.setEnabled(false);
    auto& painel = painelGo.AddComponent<Zendrel::CrossPromo::CrossPromoController>();
    painel._uiDocument = &documento;
    painel._mainScreenTemplate = TelaPrincipal();
    painel._appListTemplate = ListaDeApps();
    painel._appCellTemplate = CelulaDeApp();
    // No apps of our own to promote yet: remote configuration brings them.
    painel.crossPromoConfig = Zendrel::CrossPromo::CrossPromoConfig{};

    // The menu's button, right of Play, across from the ranking: shown once the panel is ready, with a mark
    // while a newly featured app waits to be seen.
    auto& go = No(menu, "CrossPromo", {520, -700, 0}, false);
    auto& botao = Botao(
        go.transform(), "Botao", "botao_secundario_jogos", {}, 250, 100, kProfundidade,
        [p = engine::Ref<Zendrel::CrossPromo::CrossPromoController>(&painel)] {
            if (auto* c = p.get()) c->OpenPanel();
        },
        false);
    Localizado(botao.transform(), "Rotulo", {}, kProfundidade + 1, 32, "maisJogos");
    auto& selo =
        Figura(botao.transform(), "Selo", "marca_premio", {115, 45, 0}, 40, 40, kProfundidade + 2, false);
    selo.setColor(Color(1, 0.2f, 0.2f, 1));
    painel.OnCrossPromoReady += [b = engine::Ref<engine::GameObject>(&botao.gameObject())] {
        if (auto* o = b.get()) o->SetActive(true);
    };
    painel.OnCrossPromoNotReady += [b = engine::Ref<engine::GameObject>(&botao.gameObject())] {
        if (auto* o = b.get()) o->SetActive(false);
    };
    painel.ShowBadgeEvent += [s = engine::Ref<engine::GameObject>(&selo.gameObject())] {
        if (auto* o = s.get()) o->SetActive(true);
    };
    painel.HideBadgeEvent += [s = engine::Ref<engine::GameObject>(&selo.gameObject())] {
        if (auto* o = s.get()) o->SetActive(false);
    };

    auto& trava = go.AddComponent<CrossPromoButton>();
    trava._crossPromoController = &painel;
    trava._trava = &Trava(menu, "TravaCrossPromo", kProfundidadeTrava);
    go.SetActive(true);
    return painel;
}

}  // namespace game::menu
