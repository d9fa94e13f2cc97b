// The boss map "GUI/Prompts/Prompt-Mapa", the home's map button and gang badge. The road runs from the first
// gang at the top to the post-game's trophy at the bottom. Layout values are in the README beside this file.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenRotation.h"
#include "game/foundation/GameCatalog.h"
#include "game/foundation/ResourceLoader.h"
#include "game/menus/AbreMapa.h"
#include "game/menus/Aviso.h"
#include "game/menus/CentroMapa.h"
#include "game/menus/ColetaRival.h"
#include "game/menus/ControlaMapa.h"
#include "game/menus/GangueAtual.h"
#include "game/menus/RivalAviso.h"
#include "game/run/ControleFases.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuInicio.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/AbrePromptUI.h"
#include "game/ui/PromptUI.h"

namespace game::menu {

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

// Panels: the map over the pager (0) and under the tutorial's overlay (20); its road clipped in a panel of
// its own, the close button, the notice and the hand above the road.
constexpr int kPainelMapa = 5;
constexpr int kPainelEstrada = 6;
constexpr int kPainelTopo = 7;
constexpr int kDepth = 60;
// Base depth of the widgets added to the home's gang badge; they are not in the map's panels and
// do not use kDepth.
constexpr int kInicio = 2;

constexpr float kLargura = 1400.0f;
// With the view centred at kVistaY, it spans y 770 down to -930 in the container (-80 plus or
// minus 850). The bands over its edges are placed from these two values.
constexpr float kAlturaVista = 1700.0f;
constexpr float kVistaY = -80.0f;
constexpr float kCabecalho = 260.0f;
// Height of one stage block. Its four rival rows sit at -250, -355, -460 and -565, and the last,
// 95 tall, ends at -612.5, so a larger kLinha or a fifth row must raise this too.
constexpr float kFase = 660.0f;
constexpr float kEstradaX = -610.0f;
constexpr float kLinha = 105.0f;
const Color kCorEstrada(0.25f, 0.27f, 0.33f, 1);

// Makes a button that calls a member function on alvo. The handler holds a Ref and tests it at
// each tap, so a tap that finds it empty does nothing.
template <typename T, typename F>
ui::Button& BotaoDe(Transform& pai, const char* nome, const char* sprite, Vector3 pos, float w, float h,
                    int depth, T& alvo, F metodo, bool ativo = true) {
    return Botao(
        pai, nome, sprite, pos, w, h, depth,
        [a = Ref<T>(&alvo), metodo] {
            if (auto* s = a.get()) (s->*metodo)();
        },
        ativo);
}

// Builds the header of gang g (from 0) with its top edge at y on the road. It appends one entry to
// logotipos and one to faseCompleta, so calls must run in gang order for a list position to equal
// g.
void Gangue(ControlaMapa& mapa, Transform& estrada, int g, float y) {
    const auto& gangues = GameCatalog::Gangs();
    auto& cab = No(estrada, ("Gangue" + std::to_string(g + 1)).c_str(), {0, y, 0});
    auto& t = cab.transform();
    Figura(t, "Faixa", "faixa_gangue", {0, -kCabecalho / 2, 0}, kLargura - 60, 12, kDepth + 1)
        .setColor(gangues.Cor(g));
    auto& logo = Imagem(t, "Logo", {-450, -120, 0}, 190, 190, kDepth + 2);
    logo.setTextureName(GameCatalog::Resources().LoadGangLogo(g));
    mapa.logotipos.push_back(&logo);
    auto& nome = Texto(t, "Nome", {0, -120, 0}, kDepth + 2, kFonteTitulo);
    nome.setPlainText(gangues.Nome(g));
    nome.setColor(gangues.Cor(g));
    auto& feito = Figura(t, "Completa", "selo_derrotado", {470, -120, 0}, 150, 150, kDepth + 3, false);
    mapa.faseCompleta.push_back(&feito.gameObject());
}

// Builds one rival row. i counts rivals across the whole road, while the node name restarts in
// each stage: i = 9 is the second rival of the third stage and is named "Rival2". Every list
// filled here gets exactly one entry per call, so position i in each of them is the same rival;
// skipping a push for one row would shift all the rows after it.
void Rival(ControlaMapa& mapa, Transform& fase, int i, float y) {
    auto& linha = No(fase, ("Rival" + std::to_string(i % 4 + 1)).c_str(), {0, y, 0});
    auto& t = linha.transform();
    Figura(t, "Fundo", "painel_rival", {30, 0, 0}, 1150, 95, kDepth + 1)
        .setColor(Color(0.16f, 0.2f, 0.34f, 1));

    auto& foto = Figura(t, "Foto", "rival1", {-470, 0, 0}, 90, 90, kDepth + 2);
    // The photo's tap area starts disabled, so the photo takes no taps until something enables it.
    foto.gameObject().AddComponent<ui::TapArea>().setEnabled(false);
    foto.gameObject().AddComponent<ui::Button>();
    foto.gameObject().AddComponent<RivalAviso>();
    mapa.fotosRivais.push_back(&foto);
    mapa.checkRivais.push_back(
        &Figura(t, "Check", "selo_check", {-430, -30, 0}, 44, 44, kDepth + 3, false).gameObject());
    auto& nome = AEsquerda(Texto(t, "Nome", {-400, 18, 0}, kDepth + 2, kFontePequena));
    mapa.nomesRivais.push_back(&nome);
    Figura(t, "IconePontos", "icone_pontos", {-385, -24, 0}, 30, 30, kDepth + 2);
    mapa.varskRivais.push_back(&AEsquerda(Texto(t, "Varsk", {-360, -24, 0}, kDepth + 2, 36)));

    // One answer picks both the icon and the currency flag given to ColetaRival below, so the
    // picture and the flag cannot disagree.
    const bool drone = ControlaRivais::PremioEmDroneCells(i);
    auto& moeda = Figura(t, "Moeda", drone ? "icone_drone" : "icone_ouro", {170, 0, 0}, 56, 56, kDepth + 2);
    mapa.iconesMoedasRivais.push_back(&moeda.transform());
    // A child of the icon, so the amount moves and hides with it; its x of 40 is 210 in the row.
    mapa.premiosRivais.push_back(&AEsquerda(Texto(moeda.transform(), "Premio", {40, 0, 0}, kDepth + 2, 44)));
    auto& info = Localizado(t, "Info", {250, 0, 0}, kDepth + 2, kFontePequena, "coletado");
    info.setColor(Color(0.6f, 0.9f, 0.6f, 1));
    info.gameObject().SetActive(false);
    mapa.infosRivais.push_back(&info.gameObject());

    // The collect node and the collected stamp share the same spot, x 480, as two states of one
    // place. The node starts inactive, and the list keeps the node rather than its button, so
    // switching it takes the button and label along.
    auto& coleta = No(t, "Coleta", {480, 0, 0}).AddComponent<ColetaRival>();
    coleta.mapa = &mapa;
    coleta.qualRival = i;
    coleta.droneCell = drone;
    auto& botao = BotaoDe(coleta.transform(), "Botao", "botao_coletar", {}, 200, 80, kDepth + 2, coleta,
                          &ColetaRival::Coletar);
    Localizado(botao.transform(), "Rotulo", {}, kDepth + 3, kFontePequena, "coletar");
    coleta.gameObject().SetActive(false);
    mapa.coletasRivais.push_back(&coleta.gameObject());
    mapa.coletadosRivais.push_back(
        &Figura(t, "Coletado", "selo_coletado", {480, 0, 0}, 70, 70, kDepth + 3, false).gameObject());
}

// Builds stage s (from 0) in a block kFase tall that hangs down from y: road bar, number, boss and
// four rivals. Each boss list gets one entry per call, so stages must be built in order for
// position s to mean stage s.
void Fase(ControlaMapa& mapa, Transform& estrada, int s, float y) {
    auto& go = No(estrada, ("Fase" + std::to_string(s + 1)).c_str(), {0, y, 0});
    auto& t = go.transform();
    // Centred half a block down and a full block tall, so it runs from 0 to -660 and meets the
    // next stage's bar without a gap. Between gangs the bar breaks for the 260 of the header.
    auto& barra = Figura(t, "Barra", "barra_estrada", {kEstradaX, -kFase / 2, 0}, 44, kFase, kDepth + 1);
    barra.setColor(kCorEstrada);
    mapa.barras.push_back(&barra);
    Texto(t, "Numero", {kEstradaX, -90, 0}, kDepth + 4, kFonteTexto, std::to_string(s + 1));
    auto& alvo = Figura(t, "Alvo", "alvo_chefe", {kEstradaX, -90, 0}, 110, 110, kDepth + 3);
    // A full turn every 4 seconds, 90 degrees a second. Both ends are the same orientation, so the
    // loop restarts without a visible jump.
    auto& gira = alvo.gameObject().AddComponent<ui::TweenRotation>();
    gira.from = Vector3::zero;
    gira.to = Vector3(0, 0, -360);
    gira.duration = 4.0f;
    gira.style = ui::TweenStyle::Loop;
    mapa.tweenChefes.push_back(&alvo.gameObject());

    // The boss.
    auto& foto = Imagem(t, "FotoChefe", {-400, -90, 0}, 190, 190, kDepth + 2);
    foto.setTextureName(GameCatalog::Resources().LoadBossAvatar(s));
    mapa.fotosChefes.push_back(&foto);
    mapa.checkChefes.push_back(
        &Figura(t, "Check", "selo_check", {-330, -160, 0}, 70, 70, kDepth + 3, false).gameObject());
    mapa.nomesChefes.push_back(&AEsquerda(Texto(t, "NomeChefe", {-270, -50, 0}, kDepth + 2, kFonteTexto)));
    Figura(t, "IconePontos", "icone_pontos", {-255, -125, 0}, 40, 40, kDepth + 2);
    mapa.varskChefes.push_back(&AEsquerda(Texto(t, "VarskChefe", {-220, -125, 0}, kDepth + 2, kFonteTexto)));
    // Gem and amount share one node so they can be switched together. The defeated label below
    // takes nearly the same place and starts inactive.
    auto& premio = No(t, "PremioChefe", {380, -125, 0});
    Figura(premio.transform(), "Gema", "icone_gema", {0, 0, 0}, 60, 60, kDepth + 2);
    mapa.premiosChefes.push_back(
        &AEsquerda(Texto(premio.transform(), "Valor", {45, 0, 0}, kDepth + 2, kFonteTexto)));
    mapa.coletasChefes.push_back(&premio);
    auto& derrotado = Localizado(t, "Derrotado", {400, -125, 0}, kDepth + 2, kFontePequena, "chefeDerrotado");
    derrotado.setColor(Color(0.6f, 0.9f, 0.6f, 1));
    derrotado.gameObject().SetActive(false);
    mapa.coletadosChefes.push_back(&derrotado.gameObject());

    // Four rivals per stage, numbered on from the previous one: the third stage (s = 2) gets 8 to
    // 11.
    for (int r = 0; r < 4; ++r)
        Rival(mapa, t, s * 4 + r, -250 - kLinha * float(r));

    // Marks the middle of the block, 330 below its top; center keeps one marker per stage, in
    // stage order.
    auto& centro = No(t, "Centro", {0, -kFase / 2, 0}, false).AddComponent<CentroMapa>();
    mapa.center.push_back(&centro);
}

// Builds the whole map under root: a dimmed backdrop, then a container with the frame, the clipped
// road and the layer above it. ControlaMapa is added first because the buttons, rows and tween
// made afterwards point back to it.
void PromptMapa(engine::GameObject& root) {
    auto& mapa = root.AddComponent<ControlaMapa>();
    mapa.rivais = &ControlaRivais::Garante();
    mapa.fases = ControleFases::Instance.get();
    mapa.retorno = RetornoGameplay::Instance.get();

    auto& painel = root.AddComponent<ui::Panel>();
    painel.setDepth(kPainelMapa);
    auto& fade = TweenParado<ui::TweenAlpha>(root);
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.3f;
    // Inicia waits for the fade to end; building the prompt does not call it.
    fade.onFinished.Add([m = Ref<ControlaMapa>(&mapa)] {
        if (auto* s = m.get()) s->Inicia();
    });
    mapa.tween = &fade;
    auto& fundo = Figura(root.transform(), "Sombra", "lente_mapa", {}, ui::Root::kVirtualWidth, 4000, kDepth);
    fundo.setColor(Color(0.03f, 0.04f, 0.08f, 0.85f));
    // Takes the taps that land outside the window, so they do not reach the menu behind.
    fundo.gameObject().AddComponent<ui::TapArea>();

    // Starts shifted sideways by kFora. Both fields name this one transform, so moving either
    // moves the frame, the road and the top layer together.
    auto& container = No(root.transform(), "Container", {ControlaMapa::kFora, 0, 0});
    auto& c = container.transform();
    mapa.container = &c;
    mapa.m_objectToAnimate = &c;
    Figura(c, "Painel", "painel_mapa", {0, kVistaY, 0}, kLargura + 40, kAlturaVista + 40, kDepth + 1);

    // The road in its clipped, dragged view.
    auto& vista = No(c, "Vista", {0, kVistaY, 0});
    auto& clip = vista.AddComponent<ui::Panel>();
    clip.setDepth(kPainelEstrada);
    clip.setClipping(ui::Clipping::SoftClip);
    clip.setClipRegion({0, 0}, {kLargura, kAlturaVista});
    auto& scroll = vista.AddComponent<ui::ScrollView>();
    scroll.movement = ui::Movement::Vertical;
    mapa.scroll = &scroll;
    // Puts the road's y = 0 on the view's top edge, so everything on the road is laid out at
    // negative y, going down.
    auto& estrada = No(vista.transform(), "Estrada", {0, kAlturaVista / 2, 0});
    auto& e = estrada.transform();
    // A surface under the whole road that takes the finger, so a drag anywhere moves it.
    const float total =
        float(ControlaMapa::kGangues) * kCabecalho + float(ControlaMapa::kFases) * kFase + 700.0f;
    // Lowest depth in the road's panel, so the rows and their buttons lie over it, and almost
    // transparent, so it does not tint them.
    auto& pista = Figura(e, "Pista", "lente_pista", {0, -total / 2, 0}, kLargura, total, kDepth);
    pista.setColor(Color(0, 0, 0, 0.01f));
    pista.gameObject().AddComponent<ui::TapArea>();

    // y is the top of the next block and only goes down. A gang takes 260 + 3 * 660 = 2240, so the
    // second gang's header is at -2240 and its first stage at -2500. The inner loop fixes three
    // stages per gang, and total above relies on kFases being three times kGangues.
    float y = 0.0f;
    for (int g = 0; g < ControlaMapa::kGangues; ++g) {
        Gangue(mapa, e, g, y);
        y -= kCabecalho;
        for (int s = 3 * g; s < 3 * g + 3; ++s) {
            Fase(mapa, e, s, y);
            y -= kFase;
        }
    }
    // The end of the road: where the post-game centres.
    auto& fim = No(e, "Fim", {0, y, 0});
    Figura(fim.transform(), "Taca", "medalha_taca", {0, -250, 0}, 300, 300, kDepth + 2);
    Localizado(fim.transform(), "Texto", {0, -470, 0}, kDepth + 2, kFonteTitulo, "lendaCorrida");
    mapa.centerFim = &No(fim.transform(), "Centro", {0, -350, 0}, false).AddComponent<CentroMapa>();

    // The current boss's crosshair and the explosion of a passed stage's mark.
    // A see-through red frame over the boss's photo: the photo stays readable under it.
    auto& mira = Figura(e, "Mira", "mira", {}, 230, 230, kDepth + 4);
    mira.setColor(Color(1.0f, 0.3f, 0.2f, 0.35f));
    mapa.mira = &mira.transform();
    auto& explosao = No(e, "Explosao");
    mapa.explosaoContainer = &explosao.transform();
    auto& particula = explosao.AddComponent<engine::ParticleSystem>();
    particula.main().playOnAwake = false;
    particula.main().loop = false;
    mapa.explosao = &particula;
    mapa.somExplosao = &Som(explosao, "explosao");

    // Above the road: close, the tutorial's hand, the notice.
    auto& topo = No(c, "Topo");
    topo.AddComponent<ui::Panel>().setDepth(kPainelTopo);
    // The window culls a clipped widget only when it lies wholly outside the view: the bands over both edges
    // of the view hide what sticks out.
    const float borda = kAlturaVista / 2 + 100.0f;
    Figura(topo.transform(), "Tampa", "quadro_topo", {0, kVistaY + borda, 0}, kLargura + 40, 200, kDepth + 4);
    Localizado(topo.transform(), "Titulo", {0, kVistaY + borda, 0}, kDepth + 5, kFonteTitulo, "mapa");
    Figura(topo.transform(), "Base", "painel_mapa_base", {0, kVistaY - borda, 0}, kLargura + 40, 200,
           kDepth + 4);
    auto& fechar = BotaoDe(topo.transform(), "Fechar", "botao_fechar", {630, 850, 0}, 110, 110, kDepth + 5,
                           mapa, &ControlaMapa::Fecha);
    mapa.botaoFechar = &fechar.transform();
    // Overlaps the close button, one depth above it.
    auto& mao = Figura(topo.transform(), "Mao", "mao_tutorial", {664, 809, 0}, 150, 150, kDepth + 6, false);
    mapa.maoTutorial = &mao.transform();
    auto& aviso = No(topo.transform(), "Aviso", {0, -600, 0});
    // A panel of its own, one above the top layer, so a single alpha fades the background and text
    // together. It starts at 0 and stays invisible until the tween runs.
    auto& avisoPainel = aviso.AddComponent<ui::Panel>();
    avisoPainel.setDepth(kPainelTopo + 1);
    avisoPainel.setAlpha(0.0f);
    auto& a = aviso.AddComponent<Aviso>();
    auto& avisoFade = TweenParado<ui::TweenAlpha>(aviso);
    avisoFade.from = 0.0f;
    avisoFade.to = 1.0f;
    avisoFade.duration = 0.3f;
    a.tween = &avisoFade;
    Figura(aviso.transform(), "Fundo", "painel_aviso", {}, 1100, 220, kDepth + 7);
    Paragrafo(aviso.transform(), "Texto", {0, 40, 0}, kDepth + 8, 1000)
        .setText(engine::Localization::Get("avisoRival"));
}

}  // namespace

// Wires the home's two ways into the map. Without the map button nothing is done, not even the
// badge; without the "Gangue" node only the button works.
void ConstroiMapa(TelasDoMenu& telas) {
    auto* botao = telas.tutorial.mapa;
    if (!botao) return;
    auto& abre = botao->gameObject().AddComponent<AbreMapa>();
    auto& prompt = botao->gameObject().AddComponent<AbrePromptUI>();
    // Must be the same name RegistraMapa appends to the prompts folder, or the button asks for a
    // prompt nobody registered.
    prompt.PromptName = ControlaMapa::kPrompt;
    abre.abrePromptUI = &prompt;
    auto abrir = [a = Ref<AbreMapa>(&abre)] {
        if (auto* s = a.get()) s->Abre();
    };
    // Added next to whatever handlers the button already has; nothing is cleared here.
    if (auto* b = botao->gameObject().GetComponent<ui::Button>()) b->onClick.Add(abrir);

    // The gang badge: the current gang, its level and the stage's score; a tap opens the map too.
    auto* gangue = telas.inicio ? telas.inicio->Find("Gangue") : nullptr;
    if (!gangue) return;
    auto& badge = gangue->gameObject().AddComponent<GangueAtual>();
    const auto& gangues = GameCatalog::Gangs();
    badge.nomes = gangues.nomes;
    badge.cores = gangues.cores;
    badge.texturaFim = "Gangues/Logo-Fim";
    if (auto* nome = gangue->Find("Nome")) badge.nomeAtual = nome->gameObject().GetComponent<ui::Label>();
    auto& logo = Imagem(*gangue, "Logo", {0, 0, 0}, 200, 200, kInicio + 1);
    // The first gang's logo is only the starting picture; badge.logotipo lets the badge change it.
    logo.setTextureName(GameCatalog::Resources().LoadGangLogo(0));
    badge.logotipo = &logo;
    // Holds the level caption alone. The number below is a sibling under the badge, so hiding this
    // node leaves the number showing.
    auto& nivel = No(*gangue, "QualGangue", {-150, 60, 0});
    badge.qualGangue = &nivel;
    Localizado(nivel.transform(), "Rotulo", {0, 30, 0}, kInicio + 2, 34, "nivel");
    badge.faseAtualNivel = &Texto(*gangue, "Nivel", {-150, 40, 0}, kInicio + 2, kFonteTitulo, "1");
    // Same place and size as the logo, one depth above, so it covers the logo when shown.
    badge.iconeTaca =
        &Figura(*gangue, "Taca", "medalha_taca", {0, 0, 0}, 200, 200, kInicio + 2, false).gameObject();
    badge.varskNecessario = &Texto(*gangue, "VarskNecessario", {0, -205, 0}, kInicio + 2, 34);
    badge.varskTexto = &Texto(*gangue, "VarskTexto", {0, -250, 0}, kInicio + 2, kFonteTexto);
    auto* emblema = gangue->Find("Emblema");
    // Without the emblem the badge still shows its data, but it takes no taps and badge.col is
    // left unset.
    if (emblema) {
        auto& tap = emblema->gameObject().AddComponent<ui::TapArea>();
        badge.col = &tap;
        emblema->gameObject().AddComponent<ui::Button>().onClick.Add(abrir);
    }
}

// Ties the prompt's path to PromptMapa, the function that fills its root. It has to run before the
// first attempt to open the map.
void RegistraMapa() {
    engine::Resources::Register(std::string(PromptUI::kPasta) + ControlaMapa::kPrompt, PromptMapa);
}

}  // namespace game::menu
