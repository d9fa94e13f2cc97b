// The run's screens: start screen, top items and bar, pause, the lens, the death and revive screen, the
// results and the roots of the alerts, quit dialog and ad-search panel. Layout in the interface's virtual
// units (1536 wide, origin at the centre, y up). Every object sits on the "UI" layer, so a tap on a button
// never steers the car. Sprite names follow the drawn styles' families (painel*, botao*, barra*, lente*,
// *ouro*, *gema*, PERSONAGEM-*); the reasoning for the values is in README.md beside this file.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/ads/AdGP.h"
#include "game/foundation/ControlaGemas.h"
#include "game/run/ControlaGameplay.h"
#include "game/runscreens/Continua.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/scenes/gameplay/GameplayParts.h"
#include "game/scenes/gameplay/GameplayWidgets.h"
#include "sdk/ads/ShowBanner.h"

namespace game::gameplay {

namespace {

using namespace widgets;

// Revive price factors: entry 0 is not used (the first price is the remote "resurrect_cost_initial", 1 gem
// by default); the later ones times "resurrect_cost_multiplier" (1). See README.md.
const std::vector<int32_t> kValoresContinue = {0, 2, 4, 8, 15};

// Makes one child per clip and returns the source on it. Callers store the address, so the child
// has to stay alive for as long as the controller may play the sound. Play-on-awake is switched
// off because the objects exist from the moment the scene is built, long before any of these
// sounds is due.
engine::AudioSource& Som(GameObject& go, const char* clip) {
    auto& som = No(go.transform(), std::string("Som-") + clip).AddComponent<engine::AudioSource>();
    som.setClip(clip);
    som.setPlayOnAwake(false);
    return som;
}

void Sons(GameObject& gui, ControlaGUIGP& c) {
    // Each clip has its own source, so starting or stopping one leaves the others alone. A new
    // sound needs a field in the controller as well as a line here.
    c.woosh = &Som(gui, "Woosh");
    c.audioContagem = &Som(gui, "Contagem-Tick");
    c.audioRecorde = &Som(gui, "Recorde");
    c.melhorSom = &Som(gui, "Melhor");
    c.contagem = &Som(gui, "Contagem");
    c.contagem1 = &Som(gui, "Contagem-1");
    c.contagem2 = &Som(gui, "Contagem-2");
    c.contagem3 = &Som(gui, "Contagem-3");
    c.contagem4 = &Som(gui, "Contagem-4");
}

// Builds the gold, gem and fuel counters as three groups under one root at y 940, so that the
// controller can move or hide them together through topoItens. Positions inside a group are
// relative to it: the gold icon at -80 in a group at -560 lands at x -640.
void TopoItens(Transform& raiz, ControlaGUIGP& c) {
    auto& itens = No(raiz, "TopoItens", {0, 940, 0});
    c.topoItens = &itens;
    auto& ouro = No(itens.transform(), "Ouro", {-560, 0, 0});
    Imagem(ouro.transform(), "Icone", "icone_ouro", {-80, 0, 0}, 70, 70, kItens, kOuro);
    c.qtdOuro = &Texto(ouro.transform(), "Qtd", {40, 0, 0}, kItens + 1, 44);
    auto& gemas = No(itens.transform(), "Gemas", {-160, 0, 0});
    Imagem(gemas.transform(), "Icone", "icone_gema", {-80, 0, 0}, 70, 70, kItens, kGema);
    c.qtdGemas = &Texto(gemas.transform(), "Qtd", {40, 0, 0}, kItens + 1, 44);
    // The run scene's own gem wallet: pick-ups add to it and the gem revive pays from it.
    auto& carteira = gemas.AddComponent<ControlaGemas>();
    // The wallet writes to the same label the controller holds, so the gem count is shown in one
    // place only. qtdGemas must be assigned before this line, or the wallet would copy an empty
    // reference.
    carteira.texto = c.qtdGemas;
    auto& gasolina = No(itens.transform(), "Gasolina", {380, 0, 0});
    Imagem(gasolina.transform(), "Icone", "icone_gasolina", {-230, 0, 0}, 60, 70, kItens, Color::white);
    for (int i = 0; i < ControlaGUIGP::kBarras; ++i) {
        // Segments run left to right, 40 wide on a step of 50, which leaves a gap of 10. The first
        // is centred at (0 - 3) * 50 + 20 = -130, clear of the pump icon, which ends at -200. All
        // start in the full colour.
        auto& barra = Imagem(gasolina.transform(), "Barra" + std::to_string(i + 1), "barra_gasolina",
                             {static_cast<float>(i - 3) * 50.0f + 20.0f, 0, 0}, 40, 60, kItens, c.corCheia);
        // The position in the list is the segment's place from the left, so the order of creation
        // matters to whoever recolours them by index.
        c.barras.emplace_back(&barra);
    }
}

// Two strips facing each other and a points icon between them. The left strip is centred at -420
// and 660 wide, so it covers x -750 to -90, and the right one mirrors it, both inside the screen's
// ±768. The icon's top is at -110 + 45 = -65, just under the strips' lower edge at -60.
void Topo(Transform& raiz, ControlaGUIGP& c) {
    auto& topo = No(raiz, "Topo", {0, 900, 0}, false);
    c.topo = &topo;
    auto& usuario = No(topo.transform(), "BarraUsuario");
    c.barraUsuario = &usuario;
    auto& faixaUsuario =
        Imagem(usuario.transform(), "Faixa", "painel_usuario", {-420, 0, 0}, 660, 120, kTopo, kPainel);
    // Photo and name are children of the strip, so they follow it when it moves. Their x is
    // relative to its centre: the photo at -260 stands at -680 on the screen.
    c.fotoUsuario = &Imagem(faixaUsuario.transform(), "Foto", "PERSONAGEM-100", {-260, 0, 0}, 100, 100,
                            kTopo + 1, Color::white);
    c.nomeUsuario = &Texto(faixaUsuario.transform(), "Nome", {40, 0, 0}, kTopo + 2, 44);
    auto& computador = No(topo.transform(), "BarraComputador");
    c.barraComputador = &computador;
    Imagem(computador.transform(), "Faixa", "painel_computador", {420, 0, 0}, 660, 120, kTopo, kPainel);
    auto& icone =
        Imagem(topo.transform(), "IconeDunveld", "icone_pontos", {0, -110, 0}, 90, 90, kTopo + 3, kOuro);
    c.iconeDunveld = &icone.gameObject();
}

// Everything on the start screen hangs from Principal, one level below the screen's root, so the
// controller can handle the contents and the whole screen separately. The backdrop covers y -1030
// to -270, and the title, boosters and mission strip are all placed within that band.
void TelaInicial(Transform& raiz, ControlaGUIGP& c) {
    auto& tela = No(raiz, "TelaInicial");
    c.telaInicial = &tela;
    auto& principal = No(tela.transform(), "Principal");
    c.principal = &principal;
    auto& t = principal.transform();
    c.fundoInicial =
        &Imagem(t, "FundoInicial", "painel_inicial", {0, -650, 0}, 1536, 760, kInicial, kPainel).gameObject();
    auto& titulo = Localizado(t, "TituloInicial", {0, -360, 0}, kInicial + 2, 56, "boosters");
    c.tituloInicial = &titulo.gameObject();
    // The icon is a child of the title, so it moves and hides with it although the controller also
    // keeps a reference of its own.
    c.iconeOuro =
        &Imagem(titulo.transform(), "IconeOuro", "icone_ouro", {-260, 0, 0}, 60, 60, kInicial + 2, kOuro)
             .gameObject();
    // The three arrays are read with the same index, so a button's name, sprite and destination
    // must stay in the same position in each. The destinations are pointers to the controller's
    // own fields, which lets the loop fill them directly.
    const char* nomes[] = {"BotaoUltra", "BotaoTiro", "BotaoDunveld"};
    const char* sprites[] = {"botao_ultra", "botao_tiro", "botao_dunveld"};
    engine::Ref<GameObject>* destinos[] = {&c.botaoUltra, &c.botaoTiro, &c.botaoDunveld};
    for (int i = 0; i < 3; ++i)
        *destinos[i] = &BotaoSemAcao(t, nomes[i], sprites[i], {static_cast<float>(i - 1) * 400.0f, -620, 0},
                                     280, 240, kInicial + 3, kBotao);
    auto& missao = No(t, "Missao", {0, -880, 0});
    c.missao = &missao;
    Imagem(missao.transform(), "Fundo", "painel_missao", {}, 1200, 150, kInicial + 1, kPainel);
    // This panel shares the boosters' centre at y -620 and, at 1200 by 420, covers all three of
    // them. It starts hidden, since the two are alternatives for the same space.
    auto& achievs = No(t, "AchievsTutorial", {0, -620, 0}, false);
    c.achievsTutorial = &achievs;
    Imagem(achievs.transform(), "Fundo", "painel_achievs", {}, 1200, 420, kInicial + 1, kPainel);
    // The hint that a touch on the road starts the run: not a button, the road takes the touch.
    // Above the car, on the road it points at.
    auto& jogar = Localizado(t, "BotaoJogar", {0, 120, 0}, kInicial + 4, 48, "tocarParaJogar");
    c.botaoJogar = &jogar.gameObject();
}

// Unlike the other screens, this one has a panel of its own. Its widgets therefore use the small
// depths 1 and 2 among themselves, while the panel's depth places the screen as a whole against
// the rest.
void TelaPause(Transform& raiz, ControlaGUIGP& c) {
    auto& tela = No(raiz, "TelaPause", {}, false);
    c.telaPause = &tela;
    auto& painel = tela.AddComponent<ui::Panel>();
    painel.setDepth(kPainelPause);
    auto& alpha = tela.AddComponent<ui::TweenAlpha>();
    alpha.from = 0.0f;
    alpha.to = 1.0f;
    alpha.duration = 0.3f;
    // The fade stays off until the controller starts it through tweenAlpha. Left on, it would be
    // free to run as soon as the screen became active.
    alpha.setEnabled(false);
    c.tweenAlpha = &alpha;
    auto& t = tela.transform();
    Localizado(t, "Titulo", {0, 420, 0}, 2, 80, "pausa");
    c.botaoJogarPause =
        &Localizado(t, "BotaoJogarPause", {0, 220, 0}, 2, 48, "tocarParaContinuar").gameObject();
    auto& missao = No(t, "MissaoPrincipal", {0, -80, 0});
    c.missaoPrincipal = &missao;
    Imagem(missao.transform(), "Fundo", "painel_missao", {}, 1200, 360, 1, kPainel);
    const char* linhas[] = {"Missao1", "Missao2", "Missao3"};
    engine::Ref<GameObject>* destinos[] = {&c.missao1, &c.missao2, &c.missao3};
    // Rows sit at y 100, 0 and -100 inside the mission box. At 80 high they leave 20 between them
    // and reach from 140 to -140, within the box's ±180.
    for (int i = 0; i < 3; ++i)
        *destinos[i] = &Imagem(missao.transform(), linhas[i], "painel_linha", {0, 100.0f - 100.0f * i, 0},
                               1100, 80, 2, kBotaoSecundario)
                            .gameObject();
    // The container stays at the centre and its backdrop is shifted down instead. The backdrop
    // covers y -590 to -290, which leaves 30 units below the mission box, whose lower edge is at
    // -80 - 180 = -260.
    auto& achievs = No(t, "AchievsContainer", {0, 0, 0});
    c.achievsContainer = &achievs;
    Imagem(achievs.transform(), "Fundo", "painel_achievs", {0, -440, 0}, 1200, 300, 1, kPainel);
}

// A black sheet as wide as the virtual screen and 4000 high, so that it reaches past the top and
// bottom of the layout. It darkens what lies below its depth and also takes the taps that move the
// death screen and the results along.
void Lente(Transform& raiz, ControlaGUIGP& c) {
    auto& s = Imagem(raiz, "FundoLente", "lente", {}, ui::Root::kVirtualWidth, 4000, kLente,
                     Color(0, 0, 0, 1), false);
    // The colour is fully opaque, so the alpha has to be cleared here or the screen would be black
    // before the first fade. The tween then takes it from 0 to 0.75, which leaves the road faintly
    // visible.
    s.setAlpha(0.0f);
    auto& go = s.gameObject();
    c.fundoLente = &go;
    auto& alpha = go.AddComponent<ui::TweenAlpha>();
    alpha.from = 0.0f;
    alpha.to = 0.75f;
    alpha.duration = 0.3f;
    alpha.setEnabled(false);
    c.lenteAlpha = &alpha;
    auto& col = go.AddComponent<ui::TapArea>();
    col.setEnabled(false);  // on only while the death screen or the results wait for a tap
    c.colLente = &col;
    // The callback keeps a Ref and asks it for the controller at each tap, so a tap that comes
    // when the controller can no longer be reached does nothing. The other buttons on these
    // screens follow the same pattern.
    go.AddComponent<ui::EventTrigger>().onClick.Add([g = engine::Ref<ControlaGUIGP>(&c)] {
        if (auto* tela = g.get()) tela->CliqueLente();
    });
}

// Creates a hidden block and stores it in the controller's field. Callers read that field straight
// afterwards to add the contents, so this call must come first.
void Bloco(Transform& pai, const std::string& nome, engine::Ref<GameObject>& destino, Vector3 pos) {
    destino = &No(pai, nome, pos, false);
}

// Lays out the death screen from top to bottom: the revive panel down to y -370, the exit button
// from -405 to -535, and the record or boss information from -620 to -820. The panel for too few
// gems has the same size and height as the revive panel, so either can take the other's place by
// moving sideways.
void TelaMorto(Transform& raiz, ControlaGUIGP& c, Continua& continua) {
    auto& tela = No(raiz, "TelaMorto", {}, false);
    c.telaMorto = &tela;
    auto& t = tela.transform();
    auto& painel = Imagem(t, "TelaContinue", "painel_continue", {0, 120, 0}, 1200, 980, kMorto, kPainel);
    c.telaContinue = &painel.gameObject();
    auto& p = painel.transform();
    Localizado(p, "Titulo", {0, 400, 0}, kMorto + 2, 72, "continuar");
    auto& cronometro = No(p, "Cronometro", {0, 180, 0});
    c.cronometro = &cronometro;
    // This first text is a literal, while the bar below takes its duration from kTempoContinue.
    // Changing that constant does not change the text.
    c.tempo = &Texto(cronometro.transform(), "Tempo", {0, 40, 0}, kMorto + 3, 110, "6");
    Imagem(cronometro.transform(), "Trilho", "barra_trilho", {0, -70, 0}, 820, 44, kMorto + 1, Color::white);
    auto& barra = Imagem(cronometro.transform(), "BarraTempo", "barra_tempo", {-400, -70, 0}, 800, 32,
                         kMorto + 2, kCheck);
    // With the pivot on the left, the bar starts at x -400 and its 800 units end at 400, inside
    // the 820-wide track. Scaling x from 1 to 0 then empties it towards the left edge; a centred
    // pivot would misplace it and shrink it to its middle.
    barra.setPivot(ui::Pivot::Left);
    auto& dreno = barra.gameObject().AddComponent<ui::TweenScale>();
    dreno.from = Vector3::one;
    dreno.to = {0.0f, 1.0f, 1.0f};
    dreno.duration = static_cast<float>(ControlaGUIGP::kTempoContinue);
    dreno.ignoreTimeScale = false;  // drains with the countdown, which runs on scaled time
    dreno.setEnabled(false);
    c.barraTempo = &dreno;

    // Despite its name, this is a handle to the revive component, not to the button or its icon.
    // It is made before the button because the click callback captures it.
    auto gema = engine::Ref<Continua>(&continua);
    auto& botaoGema =
        Botao(p, "BotaoGema", "botao_gema", {-260, -160, 0}, 460, 180, kMorto + 2, kBotao, [gema] {
            if (auto* s = gema.get()) s->Continuar();
        });
    c.botaoGema = &botaoGema;
    Imagem(botaoGema.transform(), "Icone", "icone_gema", {-120, 0, 0}, 80, 80, kMorto + 3, kGema);
    // The price starts empty because it is not known when the screen is built; the controller
    // keeps the label so that it can be filled in later.
    c.textoContinue = &Texto(botaoGema.transform(), "Preco", {60, 0, 0}, kMorto + 3, 64, {}, kTextoEscuro);
    // The video revive: hidden when no video can come; in the languages whose word does not fit the button
    // a drawn label stands in for the text.
    auto& botaoAd = BotaoSemAcao(p, "BotaoAd", "botao_secundario_video", {260, -160, 0}, 460, 180, kMorto + 2,
                                 kBotaoSecundario);
    c.botaoAd = &botaoAd;
    auto& adGP = botaoAd.AddComponent<AdGP>();
    adGP.texto = &Localizado(botaoAd.transform(), "Rotulo", {}, kMorto + 3, 52, "video").gameObject();
    adGP.imagem =
        &Imagem(botaoAd.transform(), "Imagem", "AD-COREANO", {}, 300, 90, kMorto + 3, Color::white, false);
    // The action is added separately because it needs the AdGP component, which sits on the button
    // itself and so cannot exist before the button does.
    botaoAd.AddComponent<ui::Button>().onClick.Add([gp = engine::Ref<AdGP>(&adGP)] {
        if (auto* s = gp.get()) s->ContinuaAd();
    });

    // Too few gems: this panel slides in instead, and its close button brings the revive back.
    auto& compra = Imagem(t, "CompraContinue", "painel_semgemas", {ControlaGUIGP::kFora, 120, 0}, 1200, 980,
                          kMorto, kPainel);
    // This panel is kept out of sight by its position alone. Being 1200 wide, it is wholly off the
    // screen only while kFora is at least 768 + 600 = 1368.
    c.compraContinue = &compra.gameObject();
    Localizado(compra.transform(), "Titulo", {0, 300, 0}, kMorto + 2, 64, "semGemas");
    Localizado(compra.transform(), "Texto", {0, 120, 0}, kMorto + 2, 40, "semGemasTexto");
    Botao(compra.transform(), "Fechar", "botao_fechar", {520, 420, 0}, 110, 110, kMorto + 3,
          Color(0.88f, 0.32f, 0.23f, 1), [g = engine::Ref<ControlaGUIGP>(&c)] {
              if (auto* s = g.get()) s->TiraContinue();
          });

    // The exit ends the death screen as the countdown's end does.
    auto& sair = Botao(t, "SairMorto", "botao_secundario_sair", {0, -470, 0}, 420, 130, kMorto + 2,
                       kBotaoSecundario, [g = engine::Ref<ControlaGUIGP>(&c)] {
                           // CliqueLente also serves the results screen, so both conditions are
                           // needed: a late tap on the exit, after a revive or a change of screen,
                           // must not push the next screen along.
                           auto* s = g.get();
                           if (s && s->morreu && s->qualTela == ControlaGUIGP::TelaID::Morto)
                               s->CliqueLente();
                       });
    sair.SetActive(false);
    c.sairMorto = &sair;
    Localizado(sair.transform(), "Rotulo", {}, kMorto + 3, 48, "sair");

    auto& info = No(t, "DunveldFaltando", {0, -720, 0});
    c.dunveldFaltando = &info;
    auto& i = info.transform();
    // The three blocks share one position and one size, so only one of them can be read at a time.
    // All start hidden, and the controller chooses which to show.
    Bloco(i, "RecordeDunveld", c.recordeDunveld, {});
    auto& r = c.recordeDunveld->transform();
    Imagem(r, "Fundo", "painel_recorde", {}, 1100, 200, kMorto + 1, kPainel);
    c.fotoMelhorMorto =
        &Imagem(r, "Foto", "PERSONAGEM-100", {-430, 0, 0}, 150, 150, kMorto + 2, Color::white);
    Localizado(r, "Rotulo", {60, 45, 0}, kMorto + 2, 44, "novoRecorde", kOuro);
    c.recordeTexto = &Texto(r, "Texto", {60, -40, 0}, kMorto + 2, 64);
    Bloco(i, "DunveldChefe", c.dunveldChefe, {});
    auto& b = c.dunveldChefe->transform();
    Imagem(b, "Fundo", "painel_chefe", {}, 1100, 200, kMorto + 1, kPainel);
    // The sprite named here is just a starting picture. The controller keeps the widget, so the
    // picture can be replaced to match the run.
    c.fotoChefeMorto = &Imagem(b, "Foto", "chefe1", {-430, 0, 0}, 150, 150, kMorto + 2, Color::white);
    c.faltaChefe = &Texto(b, "Falta", {60, 45, 0}, kMorto + 2, 64);
    c.faltaChefeExplica = &Texto(b, "Explica", {60, -45, 0}, kMorto + 2, 36);
    Bloco(i, "FaltaProRecorde", c.faltaProRecorde, {});
    auto& f = c.faltaProRecorde->transform();
    Imagem(f, "Fundo", "painel_recorde", {}, 1100, 200, kMorto + 1, kPainel);
    c.fotoUsuarioMorto =
        &Imagem(f, "Foto", "PERSONAGEM-100", {-430, 0, 0}, 150, 150, kMorto + 2, Color::white);
    c.faltaMelhor = &Texto(f, "Falta", {60, 45, 0}, kMorto + 2, 64);
    Localizado(f, "Rotulo", {60, -45, 0}, kMorto + 2, 36, "faltaRecorde");
}

// A results panel waiting at local x -1400 or 1400 stays wholly off the 1536-unit screen.
constexpr float kLarguraFinal = 1260.0f;

// One panel with two alternative contents, the rivals with their boss or the cup, above gold and
// gem totals that belong to the panel itself and so stay in both cases. It waits off the screen to
// the right.
void Rivais(Transform& pai, ControlaGUIGP& c) {
    auto& painel = Imagem(pai, "FinalRivais", "painel_rivais", {ControlaGUIGP::kFora, 0, 0}, kLarguraFinal,
                          1300, kFinal, kPainel);
    c.finalRivais = &painel.gameObject();
    auto& p = painel.transform();
    Localizado(p, "Titulo", {0, 560, 0}, kFinal + 2, 64, "rivais");
    auto& roster = No(p, "TelaFinalRivais");
    c.telaFinalRivais = &roster;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // Four columns at x -450, -150, 150 and 450. The outer photos end at 450 + 110 = 560,
        // inside the panel's half width of 630.
        const Vector3 pos{static_cast<float>(i) * 300.0f - 450.0f, 300, 0};
        auto& foto =
            Imagem(roster.transform(), "Rival" + n, "rival1", pos, 220, 220, kFinal + 2, Color::white);
        // Photos, names and checks are added in the same pass, so one index means the same rival
        // in all three lists.
        c.fotosRivais.emplace_back(&foto);
        // Shrunk to its column: a long name ran into its neighbour's.
        auto& nome = Texto(roster.transform(), "NomeRival" + n, pos + Vector3(0, -150, 0), kFinal + 2, 36);
        nome.setOverflow(ui::Overflow::ShrinkContent);
        // Columns are 300 apart, so a width of 285 keeps 15 units between neighbouring names.
        nome.setSize(285, 50);
        c.nomesRivais.emplace_back(&nome);
        c.checksRivais.emplace_back(&Imagem(roster.transform(), "CheckRival" + n, "selo_check",
                                            pos + Vector3(80, 80, 0), 80, 80, kFinal + 3, kCheck, false)
                                         .gameObject());
    }
    c.chefeFoto =
        &Imagem(roster.transform(), "ChefeFoto", "chefe1", {0, -60, 0}, 300, 300, kFinal + 2, Color::white);
    c.nomeChefe = &Texto(roster.transform(), "NomeChefe", {0, -250, 0}, kFinal + 2, 40);
    // The seal is offset towards the photo's upper right corner and one depth above it. It starts
    // hidden, as the rivals' seals do.
    c.checkChefe = &Imagem(roster.transform(), "CheckChefe", "selo_check", {110, 50, 0}, 110, 110, kFinal + 3,
                           kCheck, false)
                        .gameObject();
    auto& taca = No(p, "TelaFinalTaca", {}, false);
    c.telaFinalTaca = &taca;
    Imagem(taca.transform(), "Taca", "medalha_taca", {0, 150, 0}, 400, 400, kFinal + 2, kOuro);
    Localizado(taca.transform(), "Rotulo", {0, -150, 0}, kFinal + 2, 56, "campeao", kOuro);
    Imagem(p, "IconeOuro", "icone_ouro", {-330, -450, 0}, 80, 80, kFinal + 2, kOuro);
    c.ouroFinal = &Texto(p, "OuroFinal", {-180, -450, 0}, kFinal + 2, 56, "0");
    Imagem(p, "IconeGema", "icone_gema", {170, -450, 0}, 80, 80, kFinal + 2, kGema);
    c.gemasFinal = &Texto(p, "GemasFinal", {320, -450, 0}, kFinal + 2, 56, "0");
}

// The score panel has the same size, depth and waiting place as the rivals' panel, so the two take
// turns in the centre. If both stood there together, their widgets would mix, as they use the same
// range of depths.
void Principal(Transform& pai, ControlaGUIGP& c) {
    auto& painel = Imagem(pai, "FinalPrincipal", "painel_final", {ControlaGUIGP::kFora, 0, 0}, kLarguraFinal,
                          1300, kFinal, kPainel);
    c.finalPrincipal = &painel.gameObject();
    auto& p = painel.transform();
    Localizado(p, "Rotulo", {0, 500, 0}, kFinal + 2, 52, "pontos");
    c.dunveldFinal = &Texto(p, "DunveldFinal", {0, 380, 0}, kFinal + 2, 120);
    auto& melhor = Imagem(p, "MelhorDunveld", "selo_recorde", {0, 220, 0}, 560, 110, kFinal + 3, kOuro);
    Localizado(melhor.transform(), "Rotulo", {}, kFinal + 4, 48, "novoRecorde", kTextoEscuro);
    // The label is a child of the seal, so this one reference shows or hides both.
    c.melhorDunveld = &melhor.gameObject();
    Localizado(p, "RotuloDistancia", {-250, 20, 0}, kFinal + 2, 40, "distancia");
    c.distanciaFinal = &Texto(p, "DistanciaFinal", {-250, -80, 0}, kFinal + 2, 72, "0");
    Localizado(p, "RotuloDestruidos", {250, 20, 0}, kFinal + 2, 40, "destruidos");
    c.destruidosFinal = &Texto(p, "DestruidosFinal", {250, -80, 0}, kFinal + 2, 72, "0");
    c.bandeiraEsq =
        &Imagem(p, "BandeiraEsq", "bandeira", {-520, 560, 0}, 160, 240, kFinal + 1, kCheck).gameObject();
    c.bandeiraDir =
        &Imagem(p, "BandeiraDir", "bandeira", {520, 560, 0}, 160, 240, kFinal + 1, kCheck).gameObject();
    Localizado(p, "Toque", {0, -520, 0}, kFinal + 2, 36, "tocarParaSeguir");
}

// The mission panel waits on the left and the other two on the right. At 1260 wide they need kFora
// to be at least 768 + 630 = 1398 to be fully out of view. The figure starts at x 1100, where its
// left edge is at 950, and its depth of kFinal + 5 is above everything the panels use.
void TelaFinal(Transform& raiz, ControlaGUIGP& c) {
    auto& tela = No(raiz, "TelaFinal", {}, false);
    c.telaFinal = &tela;
    auto& t = tela.transform();
    auto& missao = Imagem(t, "FinalMissao", "painel_missao", {-ControlaGUIGP::kFora, 0, 0}, kLarguraFinal,
                          900, kFinal, kPainel);
    c.finalMissao = &missao.gameObject();
    Localizado(missao.transform(), "Titulo", {0, 360, 0}, kFinal + 2, 64, "missao");
    c.missaoColetado = &Texto(missao.transform(), "MissaoColetado", {0, 0, 0}, kFinal + 2, 120, "0");
    Rivais(t, c);
    Principal(t, c);
    // The player's figure comes to stand under the panel's right corner (at -760 it sat on the panel's
    // edge, like a widget out of place).
    c.personagem =
        &Imagem(t, "Personagem", "PERSONAGEM-100", {1100, -880, 0}, 300, 300, kFinal + 5, Color::white)
             .gameObject();
}

}  // namespace

// Builds the whole interface under the gui object and fills in the controller's references on the
// way. Without a ControlaGUIGP there is nothing to hold them, so nothing is built. The other Monta
// functions come last because they receive the controller with the fields set here.
void MontaGUI(Cena& cena) {
    auto* c = cena.gui.GetComponent<ControlaGUIGP>();
    if (!c) return;
    cena.gui.setLayer(CamadaUI());
    cena.gui.AddComponent<ui::Root>();
    auto& raiz = cena.gui.transform();
    c->valoresContinue = kValoresContinue;
    auto& banner = cena.gui.AddComponent<Zendrel::Ads::ShowBanner>();
    banner.bannerPosition = Zendrel::Ads::BannerPosition::Bottom;
    // Switched off at once, so that building the scene does not by itself bring up the banner; the
    // controller gets the reference to enable it.
    banner.setEnabled(false);
    c->_showBanner = &banner;
    // Must exist before TelaMorto runs, since the gem button's callback holds a handle to it.
    auto& continua = cena.gui.AddComponent<Continua>();
    Sons(cena.gui, *c);

    TelaInicial(raiz, *c);
    Topo(raiz, *c);
    TelaPause(raiz, *c);
    Lente(raiz, *c);
    TelaMorto(raiz, *c, continua);
    TelaFinal(raiz, *c);
    TopoItens(raiz, *c);
    // MontaBuscaAd is given nothing but the controller, so the root of its panel has to be stored
    // here before that call.
    c->telaBuscaAd = &No(raiz, "TelaBuscaAd", {ControlaGUIGP::kFora, 0, 0}, false);
    // The gameplay component is passed as a pointer and is null when the control object has none,
    // whereas the GUI controller has already been checked above.
    MontaAlertas(raiz, *c, cena.controle.GetComponent<ControlaGameplay>());
    MontaPaineis(*c, cena.gui);
    MontaVideosBooster(*c, cena.gui);
    MontaBuscaAd(*c);
    MontaProgresso(raiz, *c);
    MontaDatas(raiz);
}

}  // namespace game::gameplay
