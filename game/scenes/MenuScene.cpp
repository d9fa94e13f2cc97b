#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"
#include "game/foundation/Carteiras.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/Jogar.h"
#include "game/scenes/liveops/RankingMenu.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/ui/BackAndroid.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"
#include "game/ui/Rastros.h"
#include "sdk/ads/AdsManager.h"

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

ui::Label& Texto(Transform& pai, const char* nome, Vector3 pos, int depth, const std::string& texto = {},
                 bool ativo = true) {
    auto& l = Widget<ui::Label>(pai, nome, pos, 300, 60, depth, ativo);
    l.setOverflow(ui::Overflow::ResizeFreely);
    l.setText(texto);
    return l;
}

ui::Label& Localizado(Transform& pai, const char* nome, Vector3 pos, int depth, const char* chave) {
    auto& l = Texto(pai, nome, pos, depth);
    l.gameObject().AddComponent<ui::Localize>().setKey(chave);
    return l;
}

template <typename F>
ui::Button& Botao(Transform& pai, const char* nome, Vector3 pos, float w, float h, int depth, F&& aoClicar,
                  bool ativo = true) {
    auto& s = Widget<ui::Sprite>(pai, nome, pos, w, h, depth, ativo);
    s.gameObject().AddComponent<ui::TapArea>();
    auto& b = s.gameObject().AddComponent<ui::Button>();
    b.onClick.Add(std::forward<F>(aoClicar));
    return b;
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
    auto& iconeOuro = Widget<ui::Sprite>(ouroGo.transform(), "Icone", {-90, 0, 0}, 70, 70, kProfundidadeMenu);
    ouro.texto = &Texto(ouroGo.transform(), "Texto", {40, 0, 0}, kProfundidadeMenu + 1);
    ouro.som = &ouroGo.AddComponent<engine::AudioSource>();
    ParteGasto(ouro, ouroGo.transform());
    rastros.iconeOuro = &iconeOuro.transform();

    auto& gemasGo = No(topo, "Gemas", {0, 0, 0});
    auto& gemas = gemasGo.AddComponent<ControlaGemas>();
    auto& iconeGema =
        Widget<ui::Sprite>(gemasGo.transform(), "Icone", {-90, 0, 0}, 70, 70, kProfundidadeMenu);
    gemas.texto = &Texto(gemasGo.transform(), "Texto", {40, 0, 0}, kProfundidadeMenu + 1);
    gemas.som = &gemasGo.AddComponent<engine::AudioSource>();
    ParteGasto(gemas, gemasGo.transform());
    rastros.iconeGema = &iconeGema.transform();

    auto& droneGo = No(topo, "DroneCells", {500, 0, 0});
    auto& drones = droneGo.AddComponent<ControlaDroneCells>();
    drones.barra = &Widget<ui::Sprite>(droneGo.transform(), "Barra", {0, -30, 0}, 0, 24, kProfundidadeMenu);
    drones.barra->setPivot(ui::Pivot::Left);
    drones.qtdTexto = &Texto(droneGo.transform(), "Texto", {0, 10, 0}, kProfundidadeMenu + 1);
    drones.barra2 = &Widget<ui::Sprite>(droneGo.transform(), "Barra2", {0, -60, 0}, 0, 24, kProfundidadeMenu);
    drones.barra2->setPivot(ui::Pivot::Left);
    drones.qtdTexto2 = &Texto(droneGo.transform(), "Texto2", {0, -90, 0}, kProfundidadeMenu + 1);
}

Prompt& Quadro(Transform& menu) {
    auto& go = No(menu, "Prompt");
    auto& prompt = go.AddComponent<Prompt>();
    prompt.som = &go.AddComponent<engine::AudioSource>();

    auto& container = No(go.transform(), "Container", {}, false);
    prompt.container = &container;
    auto& lente = Widget<ui::Sprite>(container.transform(), "Lente", {}, ui::Root::kVirtualWidth, 4000,
                                     kProfundidadeQuadro);
    lente.setColor(engine::Color(0, 0, 0, 0));
    auto& lenteAlpha = TweenParado<ui::TweenAlpha>(lente.gameObject());
    lenteAlpha.from = 0.0f;
    lenteAlpha.to = 0.7f;
    lenteAlpha.duration = 0.3f;
    prompt.lenteAlpha = &lenteAlpha;
    // The frame's box: taps behind the dialog stop here.
    prompt.col = &lente.gameObject().AddComponent<ui::TapArea>();

    auto& fundo = Widget<ui::Sprite>(container.transform(), "Fundo", {}, 1300, Prompt::kFundoFechado,
                                     kProfundidadeQuadro + 1);
    auto& fundoAltura = TweenParado<ui::TweenHeight>(fundo.gameObject());
    fundoAltura.from = Prompt::kFundoFechado;
    fundoAltura.to = Prompt::kFundoFechado;
    fundoAltura.duration = 0.3f;
    prompt.fundoAltura = &fundoAltura;

    auto& topo = Widget<ui::Sprite>(container.transform(), "Topo", {0, Prompt::kTopoFechado, 0}, 1340, 80,
                                    kProfundidadeQuadro + 2);
    auto& topoPos = TweenParado<ui::TweenPosition>(topo.gameObject());
    topoPos.from = {0, Prompt::kTopoFechado, 0};
    topoPos.to = topoPos.from;
    topoPos.duration = 0.3f;
    prompt.topoPos = &topoPos;
    prompt.tituloTexto = &Texto(topo.transform(), "Titulo", {}, kProfundidadeQuadro + 3);
    prompt.fechar = &Botao(topo.transform(), "Fechar", {600, 0, 0}, 90, 90, kProfundidadeQuadro + 4,
                           [p = engine::Ref<Prompt>(&prompt)] {
                               if (auto* q = p.get()) q->Fechar();
                           })
                         .gameObject();

    auto& base = Widget<ui::Sprite>(container.transform(), "Base", {0, Prompt::kBaseFechada, 0}, 1340, 40,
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

// The quit question: its answer buttons come with the menus.
Transform& Sair(Prompt& prompt) {
    auto& sair = No(*prompt.colecaoPrompts, "Sair", {}, false);
    Localizado(sair.transform(), "Pergunta", {0, 60, 0}, kProfundidadeQuadro + 5, "sairPergunta");
    return sair.transform();
}

Transform& SemGasolina(Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "SemGasolina", {}, false);
    auto& compra = go.AddComponent<CompraGasolina>();
    auto& tela1 = No(go.transform(), "Tela1");
    auto& tela2 = No(go.transform(), "Tela2", {1400, 0, 0});
    compra.tela1 = &tela1.transform();
    compra.tela2 = &tela2.transform();
    Localizado(tela1.transform(), "Texto", {0, 150, 0}, kProfundidadeQuadro + 5, "semGasolinaTexto");
    compra.iconeGasol =
        &Widget<ui::Sprite>(tela1.transform(), "Icone", {0, 0, 0}, 120, 120, kProfundidadeQuadro + 5)
             .transform();
    auto& comprar = Botao(tela1.transform(), "Comprar", {0, -180, 0}, 360, 120, kProfundidadeQuadro + 5,
                          [c = engine::Ref<CompraGasolina>(&compra)] {
                              if (auto* s = c.get()) s->Comprar();
                          });
    Localizado(comprar.transform(), "Rotulo", {-40, 0, 0}, kProfundidadeQuadro + 6, "comprarGasolina");
    compra.custoGasol = &Texto(comprar.transform(), "Custo", {100, 0, 0}, kProfundidadeQuadro + 6);
    Localizado(tela2.transform(), "Texto", {0, 100, 0}, kProfundidadeQuadro + 5, "semGemasTexto");
    return go.transform();
}

void Gasolina(Transform& menu, Prompt& prompt, Transform& semGasolina) {
    auto& go = No(menu, "Gasolina", {0, 780, 0});
    auto& gasolina = go.AddComponent<ControlaGasolina>();
    gasolina.corCheia = engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
    gasolina.corVazia = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
    auto& barras = No(go.transform(), "Barras");
    gasolina.barrasContainer = &barras;
    for (int i = 0; i < ControlaGasolina::kCapacidade; ++i) {
        const std::string nome = "Barra" + std::to_string(i + 1);
        auto& barra = Widget<ui::Sprite>(barras.transform(), nome.c_str(), {float(i - 3) * 50.0f, 0, 0}, 40,
                                         60, kProfundidadeMenu);
        barra.setColor(gasolina.corCheia);
        gasolina.barras.push_back(&barra);
    }
    gasolina.infinitoIcone =
        &Widget<ui::Sprite>(go.transform(), "Infinito", {}, 120, 60, kProfundidadeMenu, false).gameObject();
    gasolina.textoCronometro =
        &Texto(go.transform(), "Cronometro", {0, -70, 0}, kProfundidadeMenu + 1, {}, false);
    gasolina.maisGasolina =
        &Botao(
             go.transform(), "MaisGasolina", {230, 0, 0}, 80, 80, kProfundidadeMenu + 1,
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

    auto& jogar = menu::ConstroiJogar(menu, semGasolina);
    gasolina.gasolinaJogar = &jogar.transform().Find("GasolinaJogar")->gameObject();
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
            &Widget<ui::Sprite>(ouro.transform(), moeda.c_str(), {}, 50, 50, kProfundidadeMenu + 5)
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
        &Widget<ui::Sprite>(gema.transform(), "Gema1", {}, 50, 50, kProfundidadeMenu + 5).transform();
    slot.rastroGema2 =
        &Widget<ui::Sprite>(gema.transform(), "Gema2", {}, 50, 50, kProfundidadeMenu + 5).transform();
    auto& textoGemas = Texto(gema.transform(), "Texto", {0, 60, 0}, kProfundidadeMenu + 6);
    slot.textoGemas = &textoGemas;
    slot.alphaGemas = &TweenParado<ui::TweenAlpha>(textoGemas.gameObject());
    slot.posGemas = &TweenParado<ui::TweenPosition>(textoGemas.gameObject());
    slot.posGemas->from = {0, 60, 0};
    slot.posGemas->to = {0, 160, 0};
    return slot;
}

void BuildRastros(Transform& menu, Rastros& rastros) {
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
    rastros.audioDrone = &drone.AddComponent<engine::AudioSource>();
    for (auto* campo : {&rastros.particulaOuro, &rastros.particulaGemas, &rastros.particulaDrones}) {
        auto& p = No(t, "Particula").AddComponent<engine::ParticleSystem>();
        p.main().playOnAwake = false;
        p.main().loop = false;
        *campo = &p;
    }
    rastros.botaoJogar = menu.Find("Jogar");
}

}  // namespace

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

    // Trails take the icons' resting positions when they wake, so the wallets' icons come first.
    auto& rastrosGo = GameObject::Create("Rastros", false, &menu);
    auto& rastros = rastrosGo.AddComponent<Rastros>();
    Carteiras(No(menu, "Topo", {0, 900, 0}).transform(), rastros);

    auto& prompt = Quadro(menu);
    auto& sair = Sair(prompt);
    auto& semGasolina = SemGasolina(prompt);
    Gasolina(menu, prompt, semGasolina);

    auto& pilhaGo = No(menu, "PromptUI");
    auto& pilha = pilhaGo.AddComponent<PromptUI>();
    auto& fundo = Widget<ui::Sprite>(pilhaGo.transform(), "Fundo", {}, ui::Root::kVirtualWidth, 4000,
                                     kProfundidadePilha, false);
    fundo.setColor(engine::Color(0, 0, 0, 0.6f));
    fundo.gameObject().AddComponent<ui::TapArea>();
    pilha._fullScreenBackground = &fundo.gameObject();
    pilha._promptHolder = &No(pilhaGo.transform(), "Holder").transform();

    auto& creditos = Botao(menu, "Creditos", {500, -700, 0}, 200, 100, kProfundidadeMenu + 1, [] {});
    auto& abre = creditos.gameObject().AddComponent<AbrePromptUI>();
    abre.PromptName = "Prompt-Creditos";
    creditos.onClick.Clear();
    creditos.onClick.Add([a = engine::Ref<AbrePromptUI>(&abre)] {
        if (auto* s = a.get()) s->Abrir();
    });
    Localizado(creditos.transform(), "Rotulo", {}, kProfundidadeMenu + 2, "creditos");

    BuildRankingMenu(menu, prompt);

    BuildRastros(menu, rastros);
    rastrosGo.SetActive(true);

    auto& back = No(menu, "BackAndroid").AddComponent<BackAndroid>();
    back.prompt = &prompt;
    back.sair = &sair;

    // The run's return: the XP bar, the stage-clear content and the settlement, which starts after the
    // wallets and the bar have read the save.
    menu::ConstroiXP(menu);
    auto& faseLimpa = menu::ConstroiFaseLimpa(prompt);
    menu::ConstroiRetorno(menu, *menu.Find("Jogar"), faseLimpa);

    // The ads manager, and with it the mediation SDK, starts with the menu: after the start-up gate's consent
    // update. (The game's ad bridge, once the menu holds it, is the one that asks.)
    Zendrel::Ads::AdsManager::EnsureInstanceExists();
}

void RegisterMenuScenes() {
    if (!engine::SceneManager::HasScene("Gameplay")) engine::SceneManager::RegisterScene("Gameplay", [] {});
    RegisterPrompts();
    RegisterRankingPrompts();
    menu::RegistraPassouNivel();
}

}  // namespace game
