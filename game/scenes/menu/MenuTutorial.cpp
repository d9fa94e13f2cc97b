#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/TweenAlpha.h"
#include "game/foundation/GameCatalog.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/MaoTutorial.h"
#include "game/menus/PularTutorial.h"
#include "game/menus/SomTutorial.h"
#include "game/menus/TutorialMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::menu {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

// Panels over the whole menu and its dialogs: the dimming with the instructor and balloons, the controls
// lifted above it, the sound and skip buttons, the hands on top.
constexpr int kPainelOverlay = 20;
constexpr int kPainelPai = 30;
constexpr int kPainelBotoes = 35;
constexpr int kPainelMaos = 40;

// The instructor and the mechanic: their middle's y, width and height.
constexpr float kFiguraY = -160.0f, kFiguraL = 400.0f, kFiguraA = 540.0f;

const Color kEscuro(0.1f, 0.1f, 0.1f, 1);
const Color kBalao(1.0f, 0.98f, 0.88f, 1);

// A speech balloon off screen to the right, with its text.
Transform& Balao(Transform& pai, const char* nome, Vector3 pos, float largura, float altura,
                 Ref<ui::Label>& texto, bool ativo = true) {
    auto& b = No(pai, nome, pos, ativo);
    Figura(b.transform(), "Fundo", "balao_tutorial", {}, largura, altura, 4).setColor(kBalao);
    auto& l = Paragrafo(b.transform(), "Texto", {0, altura * 0.5f - 50, 0}, 5, largura - 80);
    l.setPivot(ui::Pivot::Top);
    l.setColor(kEscuro);
    texto = &l;
    return b.transform();
}

MaoTutorial& Mao(Transform& pai, const char* nome, Vector3 pos, bool ativo) {
    auto& go = No(pai, nome, pos, ativo);
    // The picture's fingertip is its top-left corner: the hand rests just below and right of what it points
    // at.
    auto& s = Figura(go.transform(), "Figura", "mao_tutorial", {60, -70, 0}, 120, 140, 1);
    s.setColor(Color(1.0f, 0.86f, 0.70f, 1));
    return go.AddComponent<MaoTutorial>();
}

}  // namespace

TutorialMenu& ConstroiTutorial(Transform& menu, const TelasDoMenu& telas, Transform& jogar) {
    auto& raiz = No(menu, "Tutorial");
    auto& t = raiz.AddComponent<TutorialMenu>();
    t.somIn = &Som(raiz, "tutorial_in");
    t.somOut = &Som(raiz, "tutorial_out");
    t.audioMao = &Som(raiz, "mao");
    t.explosao = &Som(raiz, "explosao");

    auto& overlay = No(raiz.transform(), "Overlay", {}, false);
    overlay.AddComponent<ui::Panel>().setDepth(kPainelOverlay);
    t.tutorialGO = &overlay;
    // The dimming takes every tap that misses the lifted control.
    auto& lente =
        Figura(overlay.transform(), "Lente", "lente_tutorial", {}, ui::Root::kVirtualWidth, 4000, 0);
    lente.setColor(Color(0, 0, 0, 1));
    lente.setAlpha(0.0f);
    lente.gameObject().AddComponent<ui::TapArea>();
    auto& fade = TweenParado<ui::TweenAlpha>(lente.gameObject());
    fade.from = 0.0f;
    fade.to = 0.75f;
    fade.duration = 0.3f;
    t.lente = &fade;

    auto& col = Widget<ui::Widget>(overlay.transform(), "Col", {}, ui::Root::kVirtualWidth, 4000, 1);
    auto& tap = col.gameObject().AddComponent<ui::TapArea>();
    tap.setEnabled(false);
    auto& botaoCol = col.gameObject().AddComponent<ui::Button>();
    botaoCol.onClick.Add([s = Ref<TutorialMenu>(&t)] {
        if (auto* x = s.get()) x->MudaTutorial();
    });
    t.col = &tap;

    // The figures stand under the balloon's right end, clear of Play and the skip button below them.
    auto& personagem = Figura(overlay.transform(), "Personagem", "instrutor",
                              {TutorialMenu::kFora, kFiguraY, 0}, kFiguraL, kFiguraA, 3);
    t.personagem = &personagem.transform();
    t.balao = &Balao(overlay.transform(), "Balao", {TutorialMenu::kFora, 250, 0}, 1100, 320, t.texto);
    Ref<ui::Label> intro;
    t.balaoIntro =
        &Balao(overlay.transform(), "BalaoIntro", {TutorialMenu::kFora, 250, 0}, 1100, 320, intro, false);
    if (auto* l = intro.get()) l->gameObject().AddComponent<ui::Localize>().setKey("tutorial2");
    t.balaoLoja =
        &Balao(overlay.transform(), "BalaoLoja", {TutorialMenu::kFora, 0, 0}, 1100, 360, t.textoLoja, false);
    t.balaoMissoes = &Balao(overlay.transform(), "BalaoMissoes", {TutorialMenu::kFora, 0, 0}, 1100, 360,
                            t.textoMissoes, false);
    auto& mecanico = Figura(overlay.transform(), "Mecanico", "mecanico", {TutorialMenu::kFora, kFiguraY, 0},
                            kFiguraL, kFiguraA, 3, false);
    t.mecanico = &mecanico.transform();
    auto& distorcao = No(overlay.transform(), "Distorcao").AddComponent<engine::ParticleSystem>();
    distorcao.main().playOnAwake = false;
    distorcao.main().loop = false;
    t.distorcao = &distorcao;
    // The main hand lives with the overlay, drawn over the lifted controls.
    auto& mao = Mao(overlay.transform(), "Mao", {}, false);
    mao.gameObject().AddComponent<ui::Panel>().setDepth(kPainelMaos);
    t.mao = &mao.transform();
    t.moveMao = &mao;

    auto& pai = No(raiz.transform(), "Pai");
    pai.AddComponent<ui::Panel>().setDepth(kPainelPai);
    t.pai = &pai.transform();

    auto& botoes = No(raiz.transform(), "Botoes");
    botoes.AddComponent<ui::Panel>().setDepth(kPainelBotoes);
    // The sound button belongs to the overlay: it shows while a guided step does, and later steps hide it.
    auto& somPainel = No(overlay.transform(), "Botoes");
    somPainel.AddComponent<ui::Panel>().setDepth(kPainelBotoes);
    auto& somBotao =
        Botao(somPainel.transform(), "Som", "botao_secundario_som", {-620, -680, 0}, 120, 120, 1, [] {});
    auto& somTutorial = somBotao.gameObject().AddComponent<SomTutorial>();
    somTutorial.icone = &Figura(somBotao.transform(), "Icone", "SOM", {}, 70, 70, 2);
    somBotao.onClick.Clear();
    somBotao.onClick.Add([s = Ref<SomTutorial>(&somTutorial)] {
        if (auto* x = s.get()) x->Clique();
    });
    t.som = &somBotao.gameObject();
    auto& pular =
        Botao(botoes.transform(), "Pular", "botao_secundario_pular", {540, -680, 0}, 420, 110, 1, [] {});
    auto& pularTutorial = pular.gameObject().AddComponent<PularTutorial>();
    // The first car's paint as the garage shows it new: the same as the new save's "corAtual", so that the
    // run and the garage agree once the tutorial is skipped.
    const auto& carros = GameCatalog::Cars().Cars;
    pularTutorial.cor = !carros.empty() && carros.front() ? carros.front()->DefaultColor : Color::white;
    pular.onClick.Clear();
    pular.onClick.Add([s = Ref<PularTutorial>(&pularTutorial)] {
        if (auto* x = s.get()) x->Pular();
    });
    Localizado(pular.transform(), "Rotulo", {}, 2, kFontePequena, "pularTutorial");
    t.pularTutorial = &pular.gameObject();

    auto& maos = No(raiz.transform(), "Maos");
    maos.AddComponent<ui::Panel>().setDepth(kPainelMaos);
    auto* menuBar = telas.menu;
    // Placed on what they point at when they show.
    t.maoCorrida = &Mao(maos.transform(), "MaoCorrida", {}, false);
    t.maoJogar = &Mao(maos.transform(), "MaoJogar", {}, false);
    t.maoPersonagem = &Mao(maos.transform(), "MaoPersonagem", {}, false);

    // The controls the steps lift, and where they go back to.
    t.botaoPlay = &jogar;
    if (menuBar) {
        t.botaoCarros = menuBar->abas[0].botao;
        t.botaoDrones = menuBar->abas[1].botao;
        t.botaoCorrida = menuBar->abas[2].botao;
        t.botaoMissoes = menuBar->abas[3].botao;
        t.botaoLoja = menuBar->abas[4].botao;
    }
    // Each lifted control goes home to the parent it has now.
    const auto& c = telas.tutorial;
    auto casa = [](Transform* x) { return x ? x->parent() : nullptr; };
    t.paiMenu = telas.barra;
    t.botaoUpgradeLateral = c.upgradeLateral;
    t.botaoUpgradeLateralPosicaoMao = c.upgradeLateralMao;
    t.paiCarros = casa(c.upgradeLateral);
    t.botaoCompraCarro = c.compraCarro;
    t.paiCompraCarro = casa(c.compraCarro);
    t.botaoCompraDrones = c.compraDrones;
    t.paiDrones = casa(c.compraDrones);
    t.botaoMapa = c.mapa;
    t.pivotMapa = c.pivotMapa ? c.pivotMapa : c.mapa;
    t.botaoPersonagens = c.personagens;
    t.paiConfig = casa(c.personagens);
    t.botaoPowerUps = c.powerUps;
    t.paiPowerUps = casa(c.powerUps);
    return t;
}

}  // namespace game::menu
