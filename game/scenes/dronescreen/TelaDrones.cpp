// The drones screen: its panels, balloons and chest button on tab 2, the chest scene over the menu. Layout,
// colours and the models' make-up are reasoned in README.md beside this file.

#include "game/scenes/dronescreen/TelaDrones.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/WidgetTween.h"
#include "game/dronescreen/AnimacaoDrone.h"
#include "game/dronescreen/BalaoInfoDrone.h"
#include "game/dronescreen/ControlaTelaDrones.h"
#include "game/menus/ControlaMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"

namespace game::menu {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

constexpr int kTela = 2;  // the screen's widgets, over the pager's backdrop
constexpr int kBau = 4;   // the chest scene's panel: over the tab bar, under the tutorial (from 20)
constexpr float kMiniatura = 150.0f;

// Each drone's body colour, by kind: gunners warm, the healer green, area drones red and violet, the shield
// blue, the pulse cyan.
const std::array<Color, ControlaTelaDrones::kDrones> kCores{{
    {1.00f, 0.62f, 0.20f, 1},
    {0.95f, 0.40f, 0.25f, 1},
    {1.00f, 0.82f, 0.25f, 1},
    {0.35f, 0.90f, 0.50f, 1},
    {0.95f, 0.30f, 0.35f, 1},
    {0.85f, 0.55f, 0.30f, 1},
    {0.35f, 0.65f, 1.00f, 1},
    {0.30f, 0.90f, 0.95f, 1},
    {0.70f, 0.40f, 1.00f, 1},
}};
const Color kBarraVazia{0.22f, 0.25f, 0.33f, 1};
const Color kMetal{0.55f, 0.58f, 0.64f, 1};
const Color kEscuro{0.12f, 0.13f, 0.17f, 1};

template <typename F>
auto Chama(ControlaTelaDrones& tela, F metodo) {
    return [t = engine::Ref<ControlaTelaDrones>(&tela), metodo] {
        if (auto* s = t.get()) (s->*metodo)();
    };
}

// A drone in units of one: a body between two arms, a rotor at each arm's end, a gun eye in front. Drawn
// flat, it spins like a coin when the prize turns it.
Transform& Modelo(Transform& pai, const char* nome, int n, float escala, int depth, bool ativo) {
    auto& raiz = No(pai, nome, {}, ativo);
    auto& t = raiz.transform();
    const Color cor = kCores[size_t(n - 1)];
    Figura(t, "BracoEsq", "modelo_braco", {-0.25f, 0.05f, 0}, 0.42f, 0.08f, depth).setColor(kMetal);
    Figura(t, "BracoDir", "modelo_braco", {0.25f, 0.05f, 0}, 0.42f, 0.08f, depth).setColor(kMetal);
    for (float x : {-0.45f, 0.45f})
        Figura(t, x < 0 ? "HeliceEsq" : "HeliceDir", "modelo_helice", {x, 0.12f, 0}, 0.36f, 0.1f, depth + 1)
            .setColor(kEscuro);
    Figura(t, "Corpo", "modelo_corpo", {}, 0.46f, 0.34f, depth + 2).setColor(cor);
    Figura(t, "Olho", "modelo_olho", {0, -0.12f, 0}, 0.14f, 0.07f, depth + 3).setColor(kEscuro);
    // The kind's mark on the body: its number, so two drones of near colours still read apart.
    auto& numero = Texto(t, "Numero", {0, 0.05f, 0}, depth + 3, 40, std::to_string(n));
    numero.transform().setLocalScale(Vector3::one * (1.0f / 170.0f));
    numero.setColor(kEscuro);
    t.setLocalScale(Vector3::one * escala);
    return t;
}

BalaoInfoDrone& Painel(ControlaTelaDrones& tela, Transform& lista, Transform& baloes, int n) {
    const int col = (n - 1) % 3, linha = (n - 1) / 3;
    const Vector3 pos{float(col - 1) * 495.0f, 400.0f - float(linha) * 345.0f, 0};
    auto& painel = No(lista, ("Drone" + std::to_string(n)).c_str(), pos);
    auto& p = painel.transform();
    auto& d = tela.paineis[size_t(n - 1)];
    d.fundo = &Figura(p, "Fundo", "painel_drone", {}, 470, 320, kTela);
    Modelo(p, "Miniatura", n, kMiniatura, kTela + 1, true).setLocalPosition({-125, -25, 0});
    Localizado(p, "Nome", {-15, 118, 0}, kTela + 2, kFontePequena, ("drone" + std::to_string(n)).c_str());

    // The info button opens this drone's balloon; the balloons share one container.
    auto& info = Botao(p, "Info", "botao_secundario_info", {200, 118, 0}, 56, 56, kTela + 2, [] {});
    info.onClick.Clear();
    auto& abre = info.gameObject().AddComponent<BalaoInfoDrone>();
    abre.qualBalao = std::to_string(n);
    abre.container = &baloes.gameObject();
    info.onClick.Add([b = engine::Ref<BalaoInfoDrone>(&abre)] {
        if (auto* s = b.get()) s->Abre();
    });
    Texto(info.transform(), "I", {}, kTela + 3, kFontePequena, "i");
    auto& b = No(baloes, ("Balao" + std::to_string(n)).c_str(), pos + Vector3(0, -190, 0));
    b.transform().setLocalScale(Vector3::zero);
    Figura(b.transform(), "Fundo", "balao_aba", {}, 560, 170, kTela + 11).setColor(Color(1, 1, 0.85f, 1));
    auto& texto = Paragrafo(b.transform(), "Texto", {0, 30, 0}, kTela + 12, 520, kFontePequena);
    texto.gameObject().AddComponent<ui::Localize>().setKey("balaoDrone" + std::to_string(n));
    texto.setColor(Color(0.1f, 0.1f, 0.1f, 1));

    d.cadeado = &Figura(p, "Cadeado", "cadeado_tela", {85, 50, 0}, 64, 72, kTela + 2).gameObject();
    auto& msg = Paragrafo(p, "Mensagem", {85, -50, 0}, kTela + 2, 270, kFontePequena);
    msg.gameObject().AddComponent<ui::Localize>().setKey("droneBloqueado");
    msg.setColor(Color(0.8f, 0.84f, 0.92f, 1));
    d.mensagem = &msg.gameObject();
    auto& barras = No(p, "Barras", {95, 0, 0}, false);
    d.containerBarras = &barras;
    for (int i = 0; i < ControlaTelaDrones::kNivelMaximo; ++i) {
        auto& barra = Figura(barras.transform(), ("Barra" + std::to_string(i + 1)).c_str(), "barra_nivel",
                             {float(i) * 25.0f - 112.5f, 0, 0}, 19, 60, kTela + 2);
        barra.setColor(kBarraVazia);
        d.barrasDrone[size_t(i)] = &barra;
    }
    d.qtd = &Texto(barras.transform(), "Nivel", {-40, -80, 0}, kTela + 2, kFonteTexto);
    d.max = &Figura(barras.transform(), "Max", "estrela_max", {90, -80, 0}, 64, 64, kTela + 3, false)
                 .gameObject();
    return abre;
}

void BotaoBau(ControlaTelaDrones& tela, Transform& lista) {
    auto& brilho = Figura(lista, "Brilho", "luz_botao", {0, -590, 0}, 800, 220, kTela, false);
    brilho.setColor(Color(1.0f, 0.9f, 0.4f, 0.22f));
    tela.brilhoBotao = &brilho.gameObject();
    auto& botao = Botao(lista, "BotaoBau", "botao_bau", {0, -590, 0}, 720, 170, kTela + 1,
                        Chama(tela, &ControlaTelaDrones::AbreTelaBau));
    auto& b = botao.transform();
    tela.botaoCompra = b.gameObject().GetComponent<ui::Sprite>();
    tela.colBotao = b.gameObject().GetComponent<ui::TapArea>();
    auto& pulso = b.gameObject().AddComponent<ui::TweenScale>();
    pulso.from = Vector3::one;
    pulso.to = Vector3::one * 1.06f;
    pulso.duration = 0.6f;
    pulso.style = ui::TweenStyle::PingPong;
    pulso.setEnabled(false);
    tela.tweenBotao = &pulso;
    Localizado(b, "Rotulo", {-80, 0, 0}, kTela + 2, kFonteBotao, "caixaDrones");
    tela.botaoCompraIcone = &Figura(b, "Icone", "icone_drone", {215, 0, 0}, 64, 64, kTela + 2);
    tela.precoDrone =
        &Texto(b, "Preco", {295, 0, 0}, kTela + 2, kFonteBotao, std::to_string(ControlaTelaDrones::kPreco));
}

void CenaBau(ControlaTelaDrones& tela, Transform& raiz) {
    auto& cena = No(raiz, "Bau", {}, false);
    cena.AddComponent<ui::Panel>().setDepth(kBau);
    tela.prompt = &cena;
    auto& c = cena.transform();
    auto& fade = cena.AddComponent<ui::TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.3f;
    fade.setEnabled(false);
    tela.tween = &fade;
    auto& veu = Figura(c, "Veu", "lente", {}, ui::Root::kVirtualWidth, 4000, 0);
    veu.setColor(Color(0.02f, 0.03f, 0.08f, 0.85f));
    // The menu under it takes no taps, also while the chest's own tap area below is off.
    veu.gameObject().AddComponent<ui::TapArea>();
    // One tap area over the whole scene: it opens the chest once it may, then takes the prize. It has no
    // face: it is off while the chest falls in, and a disabled button's face would be drawn greyed over
    // everything.
    auto& toque = No(c, "Toque");
    auto& area = toque.AddComponent<ui::TapArea>();
    area.setMatchWidget(false);
    area.setSize({ui::Root::kVirtualWidth, 4000});
    toque.AddComponent<ui::EventTrigger>().onClick.Add(Chama(tela, &ControlaTelaDrones::ToqueBau));
    tela.colBotaoColetar = &area;
    tela.colBotaoColetar->setEnabled(false);

    auto& luz = Figura(c, "Luz", "luz_bau", {0, 200, 0}, 1100, 1100, 2, false);
    luz.setColor(Color(1.0f, 0.85f, 0.35f, 0.14f));
    tela.luz = &luz.gameObject();
    for (auto* campo : {&tela.particula, &tela.particula2}) {
        auto& p = No(c, campo == &tela.particula ? "Particula" : "Particula2", {0, 200, 0})
                      .AddComponent<engine::ParticleSystem>();
        p.main().playOnAwake = false;
        p.main().loop = false;
        *campo = &p;
    }
    auto& sombra = Figura(c, "Sombra", "lente_sombra", {0, -60, 0}, 460, 60, 3);
    sombra.setColor(Color(0, 0, 0, 0.5f));
    tela.sombra = &sombra.transform();

    auto& bau = No(c, "BauContainer", {0, 180, -1340});
    tela.bauContainer = &bau.transform();
    Figura(bau.transform(), "Corpo", "bau_drones_corpo", {0, -40, 0}, 440, 280, 4)
        .setColor(Color(0.95f, 0.62f, 0.22f, 1));
    Figura(bau.transform(), "Faixa", "modelo_braco", {0, -40, 0}, 70, 280, 5)
        .setColor(Color(0.35f, 0.9f, 0.55f, 1));
    Figura(bau.transform(), "Icone", "icone_drone", {0, -40, 0}, 120, 120, 6);
    auto& tampa = No(bau.transform(), "Tampa", {0, 100, 0});
    Figura(tampa.transform(), "Face", "bau_drones_tampa", {0, 0, 0}, 470, 110, 7)
        .setColor(Color(1.0f, 0.72f, 0.3f, 1));
    tela.tampa = &tampa.transform();

    // The prize: the nine models wait hidden where the chest stood.
    auto& premio = No(c, "Premio", {0, 260, 0});
    for (int n = 1; n <= ControlaTelaDrones::kDrones; ++n) {
        auto& pivo = No(premio.transform(), ("Drone" + std::to_string(n)).c_str(), {}, false);
        auto& modelo = Modelo(pivo.transform(), "Modelo", n, 1.0f, 8, true);
        auto& anima = pivo.AddComponent<AnimacaoDrone>();
        anima.drone = &modelo;
        tela.drone[size_t(n - 1)] = &pivo;
    }

    auto& premios = Figura(c, "Premios", "painel_premio", {1400, -633, 0}, 1000, 360, 10);
    tela.containerPremios = &premios.transform();
    auto& titulo = Texto(premios.transform(), "Titulo", {0, 60, 0}, 11, kFonteTitulo);
    titulo.setColor(Color(1.0f, 0.85f, 0.3f, 1));
    tela.tituloPremio = &titulo;
    Localizado(premios.transform(), "Coletar", {0, -80, 0}, 11, kFonteTexto, "tocarParaSeguir")
        .setColor(Color(0.8f, 0.84f, 0.92f, 1));
    auto& nome = Texto(premios.transform(), "NomeDrone", {0, 160, -1735}, 11, kFonteGrande);
    nome.transform().setLocalScale({0, 0, 1});
    tela.nomeDrone = &nome;

    tela.woosh = &Som(cena, "woosh");
    tela.explosao = &Som(No(c, "Explosao"), "explosao_bau");
}

}  // namespace

ControlaTelaDrones& ConstroiTelaDrones(Transform& menu, TelasDoMenu& telas) {
    auto& raiz = No(menu, "TelaDrones");
    auto& tela = raiz.AddComponent<ControlaTelaDrones>();
    tela.disponivel = Color(1, 1, 1, 1);
    tela.indisponivel = Color(0.45f, 0.47f, 0.55f, 1);
    tela.corMax = Color(0.36f, 0.92f, 0.55f, 1);

    auto& lista = No(*telas.drones, "Drones");
    Localizado(lista.transform(), "Titulo", {0, 640, 0}, kTela + 1, kFonteTitulo, "abaDrones");
    // The balloons lie over every panel: one container, a tap anywhere closes the open one.
    auto& baloesGo = No(lista.transform(), "Baloes", {}, false);
    auto& fora = Botao(baloesGo.transform(), "Fora", "lente_fora", {}, ui::Root::kVirtualWidth, 4000,
                       kTela + 10, [] {});
    fora.gameObject().GetComponent<ui::Sprite>()->setColor(Color(0, 0, 0, 0.01f));
    fora.onClick.Clear();
    std::array<engine::Ref<BalaoInfoDrone>, ControlaTelaDrones::kDrones> botoes;
    for (int n = 1; n <= ControlaTelaDrones::kDrones; ++n)
        botoes[size_t(n - 1)] = &Painel(tela, lista.transform(), baloesGo.transform(), n);
    std::array<engine::Ref<Transform>, ControlaTelaDrones::kDrones> baloes;
    for (int n = 1; n <= ControlaTelaDrones::kDrones; ++n)
        baloes[size_t(n - 1)] = baloesGo.transform().Find("Balao" + std::to_string(n));
    for (auto& b : botoes)
        b->balao = baloes;
    // A tap anywhere closes the open balloon.
    fora.onClick.Add([botoes] {
        for (const auto& b : botoes)
            if (auto* s = b.get()) s->Fecha();
    });
    BotaoBau(tela, lista.transform());
    CenaBau(tela, raiz.transform());

    // The tab's badge counts the chests the cells buy.
    if (auto* menuBar = telas.menu)
        if (auto* badge = menuBar->notificacao2.get()) {
            tela.notificacao = badge;
            auto& texto = Texto(*badge, "Texto", {}, 30, kFontePequena, "0");
            texto.setColor(Color(1, 1, 1, 1));
            tela.notificacaoTexto = &texto;
        }
    telas.tutorial.compraDrones = lista.transform().Find("BotaoBau");
    return tela;
}

}  // namespace game::menu
