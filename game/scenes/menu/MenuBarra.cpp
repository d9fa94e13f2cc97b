#include <array>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenWidth.h"
#include "game/menus/CliqueMenu.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/DisableOnMenuScroll.h"
#include "game/menus/DragMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game::menu {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

// Under the dialogs (the stack from 50, the frame from 100), over the screens.
constexpr int kProfundidadeTela = 0;
constexpr int kProfundidadeBarra = 20;

// The bar's buttons are laid out in units of a 1024-wide bar (the layout table's), scaled to the screen.
constexpr float kEscalaBarra = ui::Root::kVirtualWidth / 1024.0f;
constexpr float kAlturaBarra = 180.0f * kEscalaBarra;
constexpr float kBotaoY = 95.0f;

// Editor data of the tabs (data/README.md beside game/scenes/menu, "The tab bar"): the face of a tab grows
// from a narrow slate key to a wide key in the tab's own colour, its icon grows and turns white.
struct DadosAba {
    const char* nome;
    const char* rotulo;
    const char* icone;
    Color cor;
};
const std::array<DadosAba, ControlaMenu::kAbas> kAbas{{
    {"Carros", "abaCarros", "icone_carros", Color(1.00f, 0.54f, 0.24f, 1)},
    {"Drones", "abaDrones", "icone_drones", Color(0.30f, 0.85f, 0.54f, 1)},
    {"Corrida", "abaCorrida", "icone_corrida", Color(1.00f, 0.78f, 0.24f, 1)},
    {"Missoes", "abaMissoes", "icone_missoes", Color(0.61f, 0.42f, 1.00f, 1)},
    {"Loja", "abaLoja", "icone_loja_gemas", Color(0.24f, 0.78f, 1.00f, 1)},
}};
constexpr float kLarguraBotao = 175.0f, kLarguraBotaoSel = 325.0f;
constexpr float kAlturaBotao = 150.0f, kAlturaBotaoSel = 180.0f;
constexpr float kLarguraBG = 165.0f, kLarguraBGSel = 315.0f;
constexpr float kAlturaBG = 130.0f, kAlturaBGSel = 170.0f;
constexpr float kIcone = 72.0f, kIconeSel = 110.0f;
constexpr float kLarguraFundo = 175.0f, kLarguraFundoSel = 345.0f;
constexpr float kAlturaFundo = 150.0f, kAlturaFundoSel = 205.0f;
// The arrows stand inside the wide selected key, clear of its icon.
constexpr float kSetaX = 135.0f;
// A plain key's icon and label, apart and within its plate.
constexpr float kIconeY = 8.0f, kTextoY = -44.0f;
const Color kCorBotao(0.22f, 0.25f, 0.36f, 1);
const Color kCorApagada(0.60f, 0.64f, 0.74f, 1);
const Color kBranco(1, 1, 1, 1);
// Dark ink on the bright face of the selected key.
const Color kTinta(0.10f, 0.10f, 0.14f, 1);

template <typename T, typename V>
Ref<T> Tween(GameObject& go, V de, V para) {
    auto& t = TweenParado<T>(go);
    t.from = de;
    t.to = para;
    t.duration = ControlaMenu::kDuracao;
    return &t;
}

void Aba(ControlaMenu& menu, Transform& barra, int n) {
    const DadosAba& d = kAbas[size_t(n - 1)];
    ControlaMenu::Aba& a = menu.abas[size_t(n - 1)];
    const float x = ControlaMenu::kLayout[size_t(ControlaMenu::kAbaInicio - 1)][size_t(n - 1)];
    const std::string nome = std::string("Botao") + std::to_string(n);

    // Tabs 4 and 5 have a highlight behind them, lit by the missions and the promotions.
    if (n == 4 || n == 5) {
        auto& fundo = Figura(barra, (std::string("Fundo") + std::to_string(n)).c_str(), "brilho_aba",
                             {x, kBotaoY, 0}, kLarguraFundo, kAlturaFundo, kProfundidadeBarra, false);
        fundo.setColor(Color(d.cor.r, d.cor.g, d.cor.b, 0.55f));
        a.larguraFundo = Tween<ui::TweenWidth>(fundo.gameObject(), kLarguraFundo, kLarguraFundoSel);
        a.alturaFundo = Tween<ui::TweenHeight>(fundo.gameObject(), kAlturaFundo, kAlturaFundoSel);
        (n == 4 ? menu.fundo4 : menu.fundo5) = &fundo.gameObject();
    }

    auto& botao = Botao(barra, nome.c_str(), ControlaMenu::kSpriteNormal, {x, kBotaoY, 0}, kLarguraBotao,
                        kAlturaBotao, kProfundidadeBarra + 2, [] {});
    auto& go = botao.gameObject();
    auto& clique = go.AddComponent<CliqueMenu>();
    clique.menu = &menu;
    clique.qualBotao = n;
    botao.onClick.Clear();
    botao.onClick.Add([c = Ref<CliqueMenu>(&clique)] {
        if (auto* s = c.get()) s->Clique();
    });
    auto* sprite = go.GetComponent<ui::Sprite>();
    sprite->setColor(kCorBotao);
    a.botao = &go.transform();
    a.spriteBotao = sprite;
    a.larguraBotao = Tween<ui::TweenWidth>(go, kLarguraBotao, kLarguraBotaoSel);
    a.alturaBotao = Tween<ui::TweenHeight>(go, kAlturaBotao, kAlturaBotaoSel);
    a.corBotao = Tween<ui::TweenColor>(go, kCorBotao, d.cor);

    auto& bg = Figura(go.transform(), "BG", "aba_fundo", {}, kLarguraBG, kAlturaBG, kProfundidadeBarra + 1);
    bg.setColor(Color(0.10f, 0.12f, 0.20f, 1));
    a.larguraBGBotao = Tween<ui::TweenWidth>(bg.gameObject(), kLarguraBG, kLarguraBGSel);
    a.alturaBGBotao = Tween<ui::TweenHeight>(bg.gameObject(), kAlturaBG, kAlturaBGSel);

    auto& icone = Figura(go.transform(), "Icone", d.icone, {0, menu.iconDeselectedPositionY, 0}, kIcone,
                         kIcone, kProfundidadeBarra + 3);
    icone.setColor(kCorApagada);
    a.icone = &icone.transform();
    a.corIcone = Tween<ui::TweenColor>(icone.gameObject(), kCorApagada, kBranco);
    a.larguraIcone = Tween<ui::TweenWidth>(icone.gameObject(), kIcone, kIconeSel);
    a.alturaIcone = Tween<ui::TweenHeight>(icone.gameObject(), kIcone, kIconeSel);

    auto& texto = Localizado(go.transform(), "Texto", {0, menu.textDeselectedPositionY, 0},
                             kProfundidadeBarra + 4, kFontePequena, d.rotulo);
    texto.setColor(kCorApagada);
    texto.transform().setLocalScale(Vector3::one * menu.textDeselectedScale);
    a.texto = &texto;
    a.CorTexto = Tween<ui::TweenColor>(texto.gameObject(), kCorApagada, kTinta);

    // Arrows tell that the screens beside go on: none to the left of the first, none right of the last.
    if (n > 1) {
        auto& s =
            Figura(go.transform(), "SetaEsq", "seta_esq", {-kSetaX, 0, 0}, 36, 60, kProfundidadeBarra + 3);
        s.transform().setLocalScale(Vector3::zero);
        a.setaEsq = &s.transform();
    }
    if (n < ControlaMenu::kAbas) {
        auto& s =
            Figura(go.transform(), "SetaDir", "seta_dir", {kSetaX, 0, 0}, 36, 60, kProfundidadeBarra + 3);
        s.transform().setLocalScale(Vector3::zero);
        a.setaDir = &s.transform();
    }
    if (n == 1 || n == 2 || n == 4) {
        auto& badge = Figura(go.transform(), "Notificacao", "notificacao", {85, 60, 0}, 48, 48,
                             kProfundidadeBarra + 5, false);
        badge.setColor(Color(0.95f, 0.25f, 0.22f, 1));
        a.notificacao = &badge.transform();
        (n == 1 ? menu.notificacao1 : n == 2 ? menu.notificacao2 : menu.notificacao4) = &badge.transform();
    }
    if (n == 4 || n == 5) {
        // Just over the bar's top edge, clear of the screen above (the garage's car tiles).
        auto& balao = No(go.transform(), "Balao", {0, 135, 0}, false);
        // The missions tab's balloon says "New mission!" or "Claim it!", longer than the shop's "New!";
        // a longer word in some languages shrinks to the balloon.
        const float largura = n == 4 ? 400.0f : 200.0f;
        Figura(balao.transform(), "Fundo", "balao_aba", {}, largura, 80, kProfundidadeBarra + 6)
            .setColor(Color(1, 1, 0.85f, 1));
        auto& aviso =
            Localizado(balao.transform(), "Texto", {}, kProfundidadeBarra + 7, kFontePequena, "novo");
        aviso.setColor(Color(0.1f, 0.1f, 0.1f, 1));
        aviso.setSize(largura - 40.0f, 60.0f);  // a height too: built empty, it had none
        aviso.setOverflow(ui::Overflow::ShrinkContent);
        (n == 4 ? menu.balao4 : menu.balao5) = &balao.transform();
    }
    if (n == 5) {
        // The special offer's countdown, filled by the promotions: on the tab's top, under the missions
        // tab's balloon (on the tab's edge the balloon covered it).
        auto& timer = No(go.transform(), "OfertaEspecial", {0, 80, 0});
        Texto(timer.transform(), "Texto", {}, kProfundidadeBarra + 6, kFontePequena);
        menu.specialPromoOfferTimer = &timer.transform();
    }
}

struct Pagina {
    Transform* tela;
    Transform* conteudo;
};

Pagina Tela(Transform& telas, ui::Panel& painel, ui::Grid& grid, int n) {
    const DadosAba& d = kAbas[size_t(n - 1)];
    auto& tela = No(telas, d.nome);
    tela.AddComponent<DragMenu>().qualTela = n;
    // The whole screen takes the finger, so that a swipe anywhere on it moves the pager.
    auto& fundo =
        Figura(tela.transform(), "Fundo", "tela_fundo", {}, ui::Root::kVirtualWidth, 4000, kProfundidadeTela);
    fundo.setColor(Color(0.07f, 0.09f, 0.15f, 0.01f));
    fundo.gameObject().AddComponent<ui::TapArea>();
    auto& conteudo = No(tela.transform(), "Conteudo");
    auto& disable = conteudo.AddComponent<DisableOnMenuScroll>();
    disable.Panel = &painel;
    disable.Grid = &grid;
    disable.GridIndex = n - 1;
    return {&tela.transform(), &conteudo.transform()};
}

// A host waiting for its screen's issue: a title, so the player sees where the screen will be.
void Anfitriao(Transform& conteudo, const char* titulo) {
    Localizado(conteudo, "Titulo", {0, 560, 0}, kProfundidadeTela + 2, kFonteTitulo, titulo);
    Localizado(conteudo, "EmBreve", {0, 0, 0}, kProfundidadeTela + 2, kFonteTexto, "emBreve")
        .setColor(Color(0.75f, 0.8f, 0.9f, 1));
}

// A home button left unbound: the screen it opens binds it.
Transform& BotaoInicio(Transform& pai, const char* nome, const char* sprite, const char* rotulo,
                       Vector3 pos) {
    auto& b = Botao(pai, nome, sprite, pos, 300, 130, kProfundidadeTela + 2, [] {});
    b.onClick.Clear();
    Localizado(b.transform(), "Rotulo", {0, -95, 0}, kProfundidadeTela + 3, kFontePequena, rotulo);
    return b.transform();
}

}  // namespace

TelasDoMenu ConstroiMenuBarra(Transform& menu, Prompt& prompt) {
    TelasDoMenu out;

    // The pager: one clipping panel the screens scroll in, one screen a cell.
    auto& paginas = No(menu, "Paginas");
    auto& painel = paginas.AddComponent<ui::Panel>();
    painel.setClipping(ui::Clipping::SoftClip);
    painel.setClipRegion({0, 0}, {ui::Root::kVirtualWidth, 4000});
    painel.setDepth(0);
    auto& scroll = paginas.AddComponent<ui::ScrollView>();
    scroll.movement = ui::Movement::Horizontal;
    auto& telas = No(paginas.transform(), "Telas");
    auto& grid = telas.AddComponent<ui::Grid>();
    grid.cellWidth = ui::Root::kVirtualWidth;
    grid.cellHeight = 4000;
    grid.pivot = ui::Pivot::Center;
    auto& centro = telas.AddComponent<ui::CenterOnChild>();
    // Quick enough that a lifted control is where the player sees it half a second after a tab tap.
    centro.springStrength = 13.0f;
    centro.nextPageThreshold = 150.0f;

    auto& barraGo = No(menu, "BarraMenu");
    auto& menuGo = barraGo;  // the component sits on the bar, with its woosh
    auto& controla = menuGo.AddComponent<ControlaMenu>();
    Som(menuGo, "woosh");
    controla.centro = &centro;
    controla.iconDeselectedPositionY = kIconeY;
    controla.textDeselectedPositionY = kTextoY;

    std::array<Pagina, ControlaMenu::kAbas> paginasTelas{};
    for (int n = 1; n <= ControlaMenu::kAbas; ++n) {
        paginasTelas[size_t(n - 1)] = Tela(telas.transform(), painel, grid, n);
        controla.telaCentralizada[size_t(n - 1)] = paginasTelas[size_t(n - 1)].tela;
    }
    grid.Reposition();

    // The bar: a strip held to the bottom of the screen, its buttons in the layout table's units.
    auto& faixa = Figura(barraGo.transform(), "Faixa", "painel_barra", {}, ui::Root::kVirtualWidth,
                         kAlturaBarra, kProfundidadeBarra - 1);
    faixa.setPivot(ui::Pivot::Bottom);
    faixa.setColor(Color(0.08f, 0.10f, 0.17f, 1));
    faixa.gameObject().AddComponent<ui::TapArea>();
    faixa.bottomAnchor.Set(&menu, 0.0f, 0.0f);
    auto& botoes = No(faixa.transform(), "Botoes");
    botoes.transform().setLocalScale(Vector3::one * kEscalaBarra);
    for (int n = 1; n <= ControlaMenu::kAbas; ++n)
        Aba(controla, botoes.transform(), n);

    // The mission dialog's content: the missions screen fills it.
    auto& missao = No(*prompt.colecaoPrompts, "Missao", {}, false);
    controla.promptMissao = &missao.transform();

    out.menu = &controla;
    out.barra = &botoes.transform();
    out.garagem = paginasTelas[0].conteudo;
    out.drones = paginasTelas[1].conteudo;
    out.inicio = paginasTelas[2].conteudo;
    out.missoes = paginasTelas[3].conteudo;
    out.loja = paginasTelas[4].conteudo;

    // The home's own buttons; their screens (map, characters, power-ups) open from here once built.
    auto& inicio = *out.inicio;
    auto& mapa = BotaoInicio(inicio, "Mapa", "botao_secundario_mapa", "mapa", {520, 380, 0});
    out.tutorial.mapa = &mapa;
    out.tutorial.pivotMapa = &No(mapa, "PivotMapa", {0, 0, 0}).transform();
    auto& gangue = No(inicio, "Gangue", {0, 330, 0});
    Figura(gangue.transform(), "Emblema", "medalha_gangue", {}, 220, 220, kProfundidadeTela + 2);
    Texto(gangue.transform(), "Nome", {0, -150, 0}, kProfundidadeTela + 3, kFonteTexto);
    auto& config = No(inicio, "Config");
    out.tutorial.personagens = &BotaoInicio(config.transform(), "Personagens", "botao_secundario_personagens",
                                            "personagens", {-450, -250, 0});
    auto& powerUps = No(inicio, "PowerUpsHost");
    out.tutorial.powerUps = &BotaoInicio(powerUps.transform(), "PowerUps", "botao_secundario_powerups",
                                         "powerUps", {450, -250, 0});
    out.config = &config.transform();
    out.powerUps = &powerUps.transform();
    return out;
}

void PreencheTelasVazias(const TelasDoMenu& telas) {
    const std::array<std::pair<Transform*, const char*>, 4> telasComTitulo{{
        {telas.garagem, "abaCarros"},
        {telas.drones, "abaDrones"},
        {telas.missoes, "abaMissoes"},
        {telas.loja, "abaLoja"},
    }};
    for (const auto& [tela, titulo] : telasComTitulo)
        if (tela && tela->childCount() == 0) Anfitriao(*tela, titulo);
}

}  // namespace game::menu
