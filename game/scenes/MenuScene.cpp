#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"
#include "game/ads/ControlaAds.h"
#include "game/foundation/CompraGasolina.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/garage/GarageCars.h"
#include "game/liveops/ControlaPromptPromo.h"
#include "game/menus/ControlaMenu.h"
#include "game/menus/TutorialMenu.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/Jogar.h"
#include "game/scenes/achievements/AchievsMenu.h"
#include "game/scenes/dronescreen/TelaDrones.h"
#include "game/scenes/garage/Garagem.h"
#include "game/scenes/liveops/BausMenu.h"
#include "game/scenes/liveops/EventosMenu.h"
#include "game/scenes/liveops/LojaMenu.h"
#include "game/scenes/liveops/LojaOuroMenu.h"
#include "game/scenes/liveops/Notificacoes.h"
#include "game/scenes/liveops/RankingMenu.h"
#include "game/scenes/liveops/SocialMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuInicio.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/missions/MissoesMenu.h"
#include "game/scenes/powerups/TelaPowerUps.h"
#include "game/ui/AbrePromptUI.h"
#include "game/ui/BackAndroid.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"
#include "game/ui/Rastros.h"
#include "game/ui/RastrosObjeto.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

// Draw and hit order: the frame sits above the stack's dialogs, which sit above the menu.
constexpr int kProfundidadeMenu = 0;
constexpr int kProfundidadePilha = 50;
constexpr int kProfundidadeQuadro = 100;
// Panels: the tutorial's overlay from 20, the level-up prompt at 60, the frame above them.
constexpr int kPainelQuadro = 70;

constexpr int kAlturaSemGasolina = 1000;

GameObject& No(Transform& pai, const char* nome, Vector3 pos = {}, bool ativo = true) {
    auto& go = GameObject::Create(nome, ativo, &pai);
    go.transform().setLocalPosition(pos);
    return go;
}

template <typename W>
W& Widget(Transform& pai, const char* nome, Vector3 pos, float w, float h, int depth, bool ativo = true) {
    auto& go = No(pai, nome, pos, ativo);
    auto& widget = go.AddComponent<W>();
    widget.setSize(w, h);
    widget.setDepth(depth);
    return widget;
}

// Font sizes in interface units: counters, dialog texts, button labels, titles.
constexpr int kFonteContador = 46;
constexpr int kFonteTexto = 50;
constexpr int kFonteBotao = 64;
constexpr int kFonteTitulo = 60;

ui::Label& Texto(Transform& pai, const char* nome, Vector3 pos, int depth, const std::string& texto = {},
                 bool ativo = true, int fonte = kFonteContador) {
    auto& l = Widget<ui::Label>(pai, nome, pos, 300, 60, depth, ativo);
    l.setFontSize(fonte);
    l.setOverflow(ui::Overflow::ResizeFreely);
    l.setText(texto);
    return l;
}

ui::Label& Localizado(Transform& pai, const char* nome, Vector3 pos, int depth, const char* chave,
                      int fonte = kFonteBotao) {
    auto& l = Texto(pai, nome, pos, depth, {}, true, fonte);
    l.gameObject().AddComponent<ui::Localize>().setKey(chave);
    return l;
}

// A dialog's text: wraps at the dialog's width and grows downwards.
ui::Label& Paragrafo(Transform& pai, const char* nome, Vector3 pos, int depth, const char* chave) {
    auto& l = Localizado(pai, nome, pos, depth, chave, kFonteTexto);
    l.setWidth(1100);
    l.setOverflow(ui::Overflow::ResizeHeight);
    return l;
}

// A sprite of the interface; the front end draws it by its name (data/ui/styles.json).
ui::Sprite& Figura(Transform& pai, const char* nome, const char* sprite, Vector3 pos, float w, float h,
                   int depth, bool ativo = true) {
    auto& s = Widget<ui::Sprite>(pai, nome, pos, w, h, depth, ativo);
    s.setSpriteName(sprite);
    return s;
}

template <typename F>
ui::Button& Botao(Transform& pai, const char* nome, const char* sprite, Vector3 pos, float w, float h,
                  int depth, F&& aoClicar, bool ativo = true) {
    auto& s = Figura(pai, nome, sprite, pos, w, h, depth, ativo);
    s.gameObject().AddComponent<ui::TapArea>();
    auto& b = s.gameObject().AddComponent<ui::Button>();
    b.onClick.Add(std::forward<F>(aoClicar));
    return b;
}

// A sound the menu plays when asked (never on its own at start-up).
engine::AudioSource& Som(GameObject& go, const char* clip) {
    auto& s = go.AddComponent<engine::AudioSource>();
    s.setPlayOnAwake(false);
    s.setClip(clip);
    return s;
}

template <typename T>
T& TweenParado(GameObject& go) {
    auto& t = go.AddComponent<T>();
    t.setEnabled(false);
    return t;
}

// The spent-amount label under a count: fades and drops, then the wallet hides it again.
template <typename Carteira>
void ParteGasto(Carteira& carteira, Transform& pai) {
    auto& perdido = Texto(pai, "Perdido", {0, -60, 0}, kProfundidadeMenu + 2, {}, false);
    auto& alpha = TweenParado<ui::TweenAlpha>(perdido.gameObject());
    alpha.from = 1.0f;
    alpha.to = 0.0f;
    alpha.duration = 1.0f;
    auto& pos = TweenParado<ui::TweenPosition>(perdido.gameObject());
    pos.from = {0, -60, 0};
    pos.to = {0, -120, 0};
    pos.duration = 1.0f;
    alpha.onFinished.Add([c = engine::Ref<Carteira>(&carteira)] {
        if (auto* w = c.get()) w->DesativaPerdido();
    });
    carteira.perdido = &perdido;
}

void Carteiras(Transform& topo, Rastros& rastros) {
    auto& ouroGo = No(topo, "Ouro", {-500, 0, 0});
    auto& ouro = ouroGo.AddComponent<ControlaOuro>();
    auto& iconeOuro =
        Figura(ouroGo.transform(), "Icone", "icone_ouro", {-90, 0, 0}, 80, 80, kProfundidadeMenu);
    ouro.texto = &Texto(ouroGo.transform(), "Texto", {40, 0, 0}, kProfundidadeMenu + 1);
    ouro.som = &Som(ouroGo, "moeda");
    ParteGasto(ouro, ouroGo.transform());
    rastros.iconeOuro = &iconeOuro.transform();

    auto& gemasGo = No(topo, "Gemas", {0, 0, 0});
    auto& gemas = gemasGo.AddComponent<ControlaGemas>();
    auto& iconeGema =
        Figura(gemasGo.transform(), "Icone", "icone_gema", {-90, 0, 0}, 80, 80, kProfundidadeMenu);
    gemas.texto = &Texto(gemasGo.transform(), "Texto", {40, 0, 0}, kProfundidadeMenu + 1);
    gemas.som = &Som(gemasGo, "gema");
    ParteGasto(gemas, gemasGo.transform());
    rastros.iconeGema = &iconeGema.transform();

    // The cells fill a bar towards the next chest; the bar's width is the count (at most its track's).
    auto& droneGo = No(topo, "DroneCells", {330, 0, 0});
    auto& drones = droneGo.AddComponent<ControlaDroneCells>();
    Figura(droneGo.transform(), "Icone", "icone_drone", {-80, 0, 0}, 80, 80, kProfundidadeMenu + 1);
    auto& trilho = Figura(droneGo.transform(), "Trilho", "barra_trilho", {-40, 0, 0},
                          ControlaDroneCells::kLarguraMaxima, 44, kProfundidadeMenu);
    trilho.setPivot(ui::Pivot::Left);
    drones.barra =
        &Figura(droneGo.transform(), "Barra", "barra_drone", {-40, 0, 0}, 0, 44, kProfundidadeMenu);
    drones.barra->setPivot(ui::Pivot::Left);
    drones.qtdTexto = &Texto(droneGo.transform(), "Texto", {135, 0, 0}, kProfundidadeMenu + 1);
    // It lies over the fill and the empty track at once: an outline reads on both.
    drones.qtdTexto->effect = ui::LabelEffect::Outline8;
    drones.qtdTexto->effectColor = engine::Color(0.05f, 0.07f, 0.12f, 1.0f);
    drones.qtdTexto->effectDistance = {3.0f, 3.0f};
    // The copy the drone screen shows (it comes with the garage screens); kept up to date meanwhile.
    auto& copia = No(droneGo.transform(), "Copia", {}, false);
    drones.barra2 =
        &Figura(copia.transform(), "Barra2", "barra_drone", {-40, -60, 0}, 0, 24, kProfundidadeMenu);
    drones.barra2->setPivot(ui::Pivot::Left);
    drones.qtdTexto2 = &Texto(copia.transform(), "Texto2", {135, -60, 0}, kProfundidadeMenu + 1);
}

Prompt& Quadro(Transform& menu) {
    auto& go = No(menu, "Prompt");
    // A panel of its own puts the frame over the tutorial's overlay and the level-up prompt too.
    go.AddComponent<ui::Panel>().setDepth(kPainelQuadro);
    auto& prompt = go.AddComponent<Prompt>();
    prompt.som = &Som(go, "quadro");

    auto& container = No(go.transform(), "Container", {}, false);
    prompt.container = &container;
    auto& lente = Figura(container.transform(), "Lente", "lente", {}, ui::Root::kVirtualWidth, 4000,
                         kProfundidadeQuadro);
    lente.setColor(engine::Color(0, 0, 0, 0));
    auto& lenteAlpha = TweenParado<ui::TweenAlpha>(lente.gameObject());
    lenteAlpha.from = 0.0f;
    lenteAlpha.to = 0.7f;
    lenteAlpha.duration = 0.3f;
    prompt.lenteAlpha = &lenteAlpha;
    // The frame's box: taps behind the dialog stop here.
    prompt.col = &lente.gameObject().AddComponent<ui::TapArea>();

    auto& fundo = Figura(container.transform(), "Fundo", "quadro_fundo", {}, 1300, Prompt::kFundoFechado,
                         kProfundidadeQuadro + 1);
    auto& fundoAltura = TweenParado<ui::TweenHeight>(fundo.gameObject());
    fundoAltura.from = Prompt::kFundoFechado;
    fundoAltura.to = Prompt::kFundoFechado;
    fundoAltura.duration = 0.3f;
    prompt.fundoAltura = &fundoAltura;

    auto& topo = Figura(container.transform(), "Topo", "quadro_topo", {0, Prompt::kTopoFechado, 0}, 1340, 110,
                        kProfundidadeQuadro + 2);
    auto& topoPos = TweenParado<ui::TweenPosition>(topo.gameObject());
    topoPos.from = {0, Prompt::kTopoFechado, 0};
    topoPos.to = topoPos.from;
    topoPos.duration = 0.3f;
    prompt.topoPos = &topoPos;
    prompt.tituloTexto =
        &Texto(topo.transform(), "Titulo", {}, kProfundidadeQuadro + 3, {}, true, kFonteTitulo);
    prompt.fechar =
        &Botao(topo.transform(), "Fechar", "botao_fechar", {600, 0, 0}, 100, 100, kProfundidadeQuadro + 4,
               [p = engine::Ref<Prompt>(&prompt)] {
                   if (auto* q = p.get()) q->Fechar();
               })
             .gameObject();

    auto& base = Figura(container.transform(), "Base", "quadro_base", {0, Prompt::kBaseFechada, 0}, 1340, 40,
                        kProfundidadeQuadro + 2);
    auto& basePos = TweenParado<ui::TweenPosition>(base.gameObject());
    basePos.from = {0, Prompt::kBaseFechada, 0};
    basePos.to = basePos.from;
    basePos.duration = 0.3f;
    prompt.basePos = &basePos;

    prompt.telaContainer = &No(container.transform(), "Tela").transform();
    prompt.colecaoPrompts = &No(go.transform(), "Colecao").transform();
    return prompt;
}

// The quit question: yes quits the game, no closes the frame.
Transform& Sair(Prompt& prompt) {
    auto& sair = No(*prompt.colecaoPrompts, "Sair", {}, false);
    Paragrafo(sair.transform(), "Pergunta", {0, 100, 0}, kProfundidadeQuadro + 5, "sairPergunta");
    auto& sim = Botao(sair.transform(), "Sim", "botao_secundario", {-220, -110, 0}, 340, 130,
                      kProfundidadeQuadro + 5, [] { engine::Application::Quit(); });
    Localizado(sim.transform(), "Rotulo", {}, kProfundidadeQuadro + 6, "sim", kFonteTexto);
    auto& nao = Botao(sair.transform(), "Nao", "botao", {220, -110, 0}, 340, 130, kProfundidadeQuadro + 5,
                      [p = engine::Ref<Prompt>(&prompt)] {
                          if (auto* q = p.get()) q->Fechar();
                      });
    Localizado(nao.transform(), "Rotulo", {}, kProfundidadeQuadro + 6, "nao", kFonteTexto);
    return sair.transform();
}

Transform& SemGasolina(Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "SemGasolina", {}, false);
    auto& compra = go.AddComponent<CompraGasolina>();
    auto& tela1 = No(go.transform(), "Tela1");
    auto& tela2 = No(go.transform(), "Tela2", {1400, 0, 0});
    compra.tela1 = &tela1.transform();
    compra.tela2 = &tela2.transform();
    Paragrafo(tela1.transform(), "Texto", {0, 220, 0}, kProfundidadeQuadro + 5, "semGasolinaTexto");
    compra.iconeGasol =
        &Figura(tela1.transform(), "Icone", "icone_gasolina", {0, 20, 0}, 140, 140, kProfundidadeQuadro + 5)
             .transform();
    auto& comprar = Botao(tela1.transform(), "Comprar", "botao", {0, -200, 0}, 420, 140,
                          kProfundidadeQuadro + 5, [c = engine::Ref<CompraGasolina>(&compra)] {
                              if (auto* s = c.get()) s->Comprar();
                          });
    Localizado(comprar.transform(), "Rotulo", {-60, 6, 0}, kProfundidadeQuadro + 6, "comprarGasolina");
    Figura(comprar.transform(), "IconeGema", "icone_gema", {90, 6, 0}, 60, 60, kProfundidadeQuadro + 6);
    compra.custoGasol =
        &Texto(comprar.transform(), "Custo", {150, 6, 0}, kProfundidadeQuadro + 6, {}, true, kFonteBotao);
    Paragrafo(tela2.transform(), "Texto", {0, 100, 0}, kProfundidadeQuadro + 5, "semGemasTexto");
    return go.transform();
}

ControlaGasolina& Gasolina(Transform& menu, Prompt& prompt, Transform& semGasolina, Transform& inicio) {
    auto& go = No(menu, "Gasolina", {0, 780, 0});
    auto& gasolina = go.AddComponent<ControlaGasolina>();
    gasolina.corCheia = engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
    gasolina.corVazia = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
    auto& barras = No(go.transform(), "Barras");
    gasolina.barrasContainer = &barras;
    for (int i = 0; i < ControlaGasolina::kCapacidade; ++i) {
        const std::string nome = "Barra" + std::to_string(i + 1);
        auto& barra = Figura(barras.transform(), nome.c_str(), "barra_gasolina", {float(i - 3) * 50.0f, 0, 0},
                             40, 60, kProfundidadeMenu);
        barra.setColor(gasolina.corCheia);
        gasolina.barras.push_back(&barra);
    }
    gasolina.infinitoIcone =
        &Figura(go.transform(), "Infinito", "icone_infinito", {}, 120, 60, kProfundidadeMenu, false)
             .gameObject();
    gasolina.textoCronometro =
        &Texto(go.transform(), "Cronometro", {0, -70, 0}, kProfundidadeMenu + 1, {}, false);
    gasolina.maisGasolina =
        &Botao(
             go.transform(), "MaisGasolina", "botao_mais", {230, 0, 0}, 80, 80, kProfundidadeMenu + 1,
             [p = engine::Ref<Prompt>(&prompt), c = engine::Ref<Transform>(&semGasolina)] {
                 if (p && c) p->Abrir(*c, "semGasolina", kAlturaSemGasolina, true);
             },
             false)
             .gameObject();
    auto& menosUm = Texto(go.transform(), "MenosUm", {}, kProfundidadeMenu + 2, "-1", false);
    auto& tween = TweenParado<ui::TweenAlpha>(menosUm.gameObject());
    tween.from = 1.0f;
    tween.to = 0.0f;
    tween.duration = 0.6f;
    gasolina.menosUm = &menosUm.transform();
    gasolina.tween = &tween;
    auto& particula = No(go.transform(), "Particula").AddComponent<engine::ParticleSystem>();
    particula.main().playOnAwake = false;
    particula.main().loop = false;
    gasolina.particula = &particula;
    gasolina.maoTutorial = &No(go.transform(), "MaoTutorial", {0, -120, 0}).transform();

    // Play stands on the home screen, above the tab bar.
    auto& jogar = menu::ConstroiJogar(inicio, semGasolina);
    jogar.transform().setLocalPosition({0, -560, 0});
    gasolina.gasolinaJogar = &jogar.transform().Find("GasolinaJogar")->gameObject();
    return gasolina;
}

RastrosObjeto& Rastro(Transform& pai, Rastros& rastros, const char* nome) {
    auto& go = No(pai, nome);
    auto& slot = go.AddComponent<RastrosObjeto>();
    slot.rastro = &rastros;
    auto& ouro = No(go.transform(), "Ouro", {}, false);
    slot.rastroOuro = &ouro;
    for (size_t i = 0; i < slot.rastrosOuro.size(); ++i) {
        const std::string moeda = "Moeda" + std::to_string(i + 1);
        slot.rastrosOuro[i] =
            &Figura(ouro.transform(), moeda.c_str(), "icone_ouro", {}, 50, 50, kProfundidadeMenu + 5)
                 .transform();
    }
    auto& textoOuro = Texto(ouro.transform(), "Texto", {0, 60, 0}, kProfundidadeMenu + 6);
    slot.textoOuro = &textoOuro;
    slot.alphaOuro = &TweenParado<ui::TweenAlpha>(textoOuro.gameObject());
    slot.posOuro = &TweenParado<ui::TweenPosition>(textoOuro.gameObject());
    slot.posOuro->from = {0, 60, 0};
    slot.posOuro->to = {0, 160, 0};

    auto& gema = No(go.transform(), "Gema", {}, false);
    slot.rastroGema = &gema;
    slot.rastroGema1 =
        &Figura(gema.transform(), "Gema1", "icone_gema", {}, 50, 50, kProfundidadeMenu + 5).transform();
    slot.rastroGema2 =
        &Figura(gema.transform(), "Gema2", "icone_gema", {}, 50, 50, kProfundidadeMenu + 5).transform();
    auto& textoGemas = Texto(gema.transform(), "Texto", {0, 60, 0}, kProfundidadeMenu + 6);
    slot.textoGemas = &textoGemas;
    slot.alphaGemas = &TweenParado<ui::TweenAlpha>(textoGemas.gameObject());
    slot.posGemas = &TweenParado<ui::TweenPosition>(textoGemas.gameObject());
    slot.posGemas->from = {0, 60, 0};
    slot.posGemas->to = {0, 160, 0};
    return slot;
}

void BuildRastros(Transform& inicio, Rastros& rastros) {
    auto& t = rastros.transform();
    for (size_t i = 0; i < rastros.rastros.size(); ++i) {
        const std::string nome = "Rastro" + std::to_string(i + 1);
        rastros.rastros[i] = &Rastro(t, rastros, nome.c_str());
    }
    auto& drone = No(t, "Drone", {}, false);
    rastros.rastroDrone = &drone;
    auto& texto = Texto(drone.transform(), "Texto", {}, kProfundidadeMenu + 6);
    rastros.textoDrone = &texto;
    rastros.alphaDrone = &TweenParado<ui::TweenAlpha>(texto.gameObject());
    rastros.posDrone = &TweenParado<ui::TweenPosition>(texto.gameObject());
    rastros.alphaDrone->onFinished.Add([r = engine::Ref<Rastros>(&rastros)] {
        if (auto* s = r.get()) s->DesativaDrone();
    });
    rastros.audioDrone = &Som(drone, "drone");
    for (auto* campo : {&rastros.particulaOuro, &rastros.particulaGemas, &rastros.particulaDrones}) {
        auto& p = No(t, "Particula").AddComponent<engine::ParticleSystem>();
        p.main().playOnAwake = false;
        p.main().loop = false;
        *campo = &p;
    }
    rastros.botaoJogar = inicio.Find("Jogar");
}

// The garage on the cars screen, its badge on the cars tab, and the menu's hooks it calls.
void Garagem(menu::TelasDoMenu& telas, Prompt& prompt) {
    auto& garagem = garage::ConstroiGaragem(*telas.garagem, prompt);
    garage::ConstroiCarroDoInicio(*telas.inicio);
    // The tutorial's garage steps lift the garage's own buttons.
    if (auto* lateral = telas.garagem->Find("Garagem/Upgrades/Lateral/BotaoUpgradeLateral")) {
        telas.tutorial.upgradeLateral = lateral;
        telas.tutorial.upgradeLateralMao = lateral->Find("PosicaoMao");
    }
    telas.tutorial.compraCarro = telas.garagem->Find("Garagem/Compra/BotaoCompraCarro");
    if (auto* badge = telas.menu ? telas.menu->notificacao1.get() : nullptr) {
        if (auto* propria = garagem.notificacao.get()) GameObject::Destroy(*propria);
        garagem.notificacao = &badge->gameObject();
        garagem.notificacaoTexto = &Texto(*badge, "Texto", {}, 200, {}, true, kFonteContador);
    }
    ServicosDoMenu::abaAtual = [] {
        auto* m = ControlaMenu::Instance.get();
        return m ? m->qualBotaoAtual : 1;
    };
    ServicosDoMenu::centraMenu = [](int aba) {
        if (auto* m = ControlaMenu::Instance.get()) m->Clique(aba, false);
    };
    ServicosDoMenu::avancaTutorial = [](int) {
        if (auto* t = TutorialMenu::Instance.get()) t->MudaTutorial();
    };
    if (auto* cars = garagem.garageCars.get()) {
        const engine::Ref<GarageCars> ref(cars);
        const auto token = ControlaMenu::OnChangeMenuEvent += [ref](int aba) {
            if (auto* g = ref.get()) g->OnChangeMenu(aba);
        };
        cars->aoDestruir = [token] { ControlaMenu::OnChangeMenuEvent -= token; };
    }
}

}  // namespace

void PrepareMenu() {
    if (VariaveisDeJogo::Instance) return;
    // The menu reads the save and the car colour while its scene is built, before any first frame.
    GameObject::Create("VariaveisDeJogo").AddComponent<VariaveisDeJogo>().PreparaSave();
}

void BuildMenuScene() {
    // The stage state is kept across scenes; a menu opened first brings it, from the save.
    if (!ControleFases::Instance) {
        auto& fases = GameObject::Create("ControleFases").AddComponent<ControleFases>();
        fases.SetaFase();
        fases.AtualizaMeta();
    }
    auto& menuGo = GameObject::Create("Menu");
    menuGo.AddComponent<ui::Root>();
    auto& menu = menuGo.transform();

    // The seasons' tint and flakes lie under everything else of the menu.
    menu::ConstroiDatasEspeciais(menu, engine::Camera::main());

    // Trails take the icons' resting positions when they wake, so the wallets' icons come first.
    auto& rastrosGo = GameObject::Create("Rastros", false, &menu);
    auto& rastros = rastrosGo.AddComponent<Rastros>();
    Carteiras(No(menu, "Topo", {0, 900, 0}).transform(), rastros);

    auto& prompt = Quadro(menu);
    auto& sair = Sair(prompt);
    auto& semGasolina = SemGasolina(prompt);
    // The pager and the tab bar; the home screen holds Play and the home's buttons.
    auto telas = menu::ConstroiMenuBarra(menu, prompt);
    auto& inicio = *telas.inicio;
    auto& gasolina = Gasolina(menu, prompt, semGasolina, inicio);
    auto& jogar = *inicio.Find("Jogar");

    auto& pilhaGo = No(menu, "PromptUI");
    auto& pilha = pilhaGo.AddComponent<PromptUI>();
    auto& fundo = Figura(pilhaGo.transform(), "Fundo", "lente", {}, ui::Root::kVirtualWidth, 4000,
                         kProfundidadePilha, false);
    fundo.setColor(engine::Color(0, 0, 0, 0.6f));
    fundo.gameObject().AddComponent<ui::TapArea>();
    pilha._fullScreenBackground = &fundo.gameObject();
    pilha._promptHolder = &No(pilhaGo.transform(), "Holder").transform();

    auto& creditos =
        Botao(inicio, "Creditos", "botao_secundario", {520, 80, 0}, 300, 110, kProfundidadeMenu + 1, [] {});
    auto& abre = creditos.gameObject().AddComponent<AbrePromptUI>();
    abre.PromptName = "Prompt-Creditos";
    creditos.onClick.Clear();
    creditos.onClick.Add([a = engine::Ref<AbrePromptUI>(&abre)] {
        if (auto* s = a.get()) s->Abrir();
    });
    Localizado(creditos.transform(), "Rotulo", {0, 5, 0}, kProfundidadeMenu + 2, "creditos", kFonteTexto);

    BuildRankingMenu(inicio, prompt);
    // On the home, across from the credits.
    if (auto* r = inicio.Find("Ranking")) r->setLocalPosition({-520, 80, 0});
    if (auto* r = inicio.Find("InfoRanking/Abrir")) r->setLocalPosition({-380, 140, 0});
    menu::ConstroiCrossPromo(menu);
    // Its button stands on the home, right of Play; its lock and its panel stay over the whole menu.
    if (auto* b = menu.Find("CrossPromo")) {
        b->SetParent(&inicio, false);
        b->setLocalPosition({520, -560, 0});
    }
    BuildSocialMenu(menu, prompt);
    BuildNotificationProviders();

    // The Thanksgiving chest stands on the home, across from the map; its screen stays over the whole menu.
    if (auto* b = menu.Find("BotaoThanks")) {
        b->SetParent(&inicio, false);
        b->setLocalPosition({-520, 380, 0});
    }

    BuildRastros(inicio, rastros);
    rastrosGo.SetActive(true);

    auto& back = No(menu, "BackAndroid").AddComponent<BackAndroid>();
    back.prompt = &prompt;
    back.sair = &sair;

    // The run's return: the XP bar, the stage-clear content and the settlement, which starts after the
    // wallets and the bar have read the save.
    // The XP bar tops the home screen.
    menu::ConstroiXP(inicio);
    auto& faseLimpa = menu::ConstroiFaseLimpa(prompt);
    auto& retorno = menu::ConstroiRetorno(menu, jogar, faseLimpa);
    auto& busca = menu::ConstroiBuscaAd(prompt);
    menu::ConstroiRewarded(menu, retorno, back);
    menu::ConstroiAdsBau(menu);
    // The chests stand on the home between its two rows of buttons; their opening scenes over the menu. The
    // free chest takes the ladder screen built just above.
    BuildBausMenu(menu, inicio, busca);
    // The shop on the fifth screen, after the chests of its sets 3 and 7; its popup is closed by the back
    // key.
    RegistraItensDaLoja();
    back.promptPromo = &BuildLojaMenu(menu, telas).gameObject();
    // The event button stands on the home above the chests; its prize scene is collected by the back key.
    back.eventosPremio = &BuildEventosMenu(menu, inicio, prompt);
    // The missions screen: the mission block, the achievements under it.
    BuildMissoesMenu(menu, telas);
    BuildAchievsMenu(menu, telas, prompt);
    menu::ConstroiConfiguracoes(telas, prompt);
    menu::ConstroiPersonagens(telas);
    menu::ConstroiMapa(telas);

    // The pager's screens: each screen's builder is called here with `telas` (docs/architecture.md, "Putting
    // a screen in the pager"); what they leave empty gets its place holder and the tutorial's stand-ins.
    // The shop's gold packs and the not-enough-gold body, which the garage and the power-ups take.
    BuildLojaOuro(menu, telas, prompt);
    Garagem(telas, prompt);
    menu::ConstroiTelaDrones(menu, telas);
    menu::ConstroiPowerUps(menu, telas, prompt);
    BuildIrParaLoja(telas, prompt);
    menu::PreencheTelasVazias(telas);
    menu::ConstroiProvisorios(telas, jogar);
    // Last, so that it lies over everything: the tutorial's overlay, whose hand is also the fuel's.
    auto& tutorial = menu::ConstroiTutorial(menu, telas, jogar);
    gasolina.maoTutorial = tutorial.mao;

    // The game's ad bridge (the first copy is kept across scenes). Its start reads the ads manager, and with
    // it the mediation SDK starts with the menu: after the start-up gate's consent update.
    engine::GameObject::Create("ControlaAds").AddComponent<ControlaAds>();
}

void RegisterMenuScenes() {
    if (!engine::SceneManager::HasScene("Gameplay")) engine::SceneManager::RegisterScene("Gameplay", [] {});
    RegisterPrompts();
    RegisterRankingPrompts();
    RegisterEventosPrompts();
    RegisterLojaTemplates();
    menu::RegistraPassouNivel();
    garage::RegistraModelos();
    menu::RegistraPowerUps();
}

}  // namespace game
