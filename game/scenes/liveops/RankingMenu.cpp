/*
 * Builds the ranking's widgets in code and hands them to the controllers that fill and move them.
 * One entry point makes the home button, the info balloon and the season prize at once. The other
 * only registers the dialog's builder under its resource path. Small helpers make labels and
 * buttons, and the builders store references to the results in the controllers' fields. Taps
 * travel back through handlers that hold a weak reference to the controller.
 */
#include "game/scenes/liveops/RankingMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/TweenAlpha.h"
#include "game/liveops/AbreRanking.h"
#include "game/liveops/BalaoInfoRanking.h"
#include "game/liveops/ControlaTelaRanking.h"
#include "game/liveops/ControlaTelaTemporada.h"
#include "game/liveops/RankingDataController.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/MenuTooltip.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;

// Draw order: the menu's home, the stack's dialogs (a dialog's own parts above its panel), the frame.
constexpr int kMenu = 0;
// The dialog's parts use depths 60 to 69, with the loading text on top, and the home's use 1 to 8.
// A new part has to stay inside its band to keep the order between them.
constexpr int kDialogo = 60;
constexpr int kQuadro = 105;

// Rows of the leaderboard: the clip region's height fits ten, the list scrolls to twenty.
constexpr float kListaY = -300.0f;
constexpr float kListaAltura = 1220.0f;
constexpr float kLinhaAltura = 120.0f;

// Sprites are named, so that a drawing style can give each a picture.
using menu::Figura;
using menu::No;

// The 300 by 60 box is only a start, as the label resizes to its text. A caller that needs a
// bounded box, such as the name column, sets both overflow and size on the returned label.
ui::Label& Texto(Transform& pai, const char* nome, Vector3 pos, int depth, int tamanho = 40) {
    auto& l = No(pai, nome, pos).AddComponent<ui::Label>();
    l.setSize(300, 60);
    l.setDepth(depth);
    l.setFontSize(tamanho);
    l.setOverflow(ui::Overflow::ResizeFreely);
    return l;
}

// The Localize sits on the label's own object and supplies the text from the key, so callers set
// no text themselves.
ui::Label& Localizado(Transform& pai, const char* nome, Vector3 pos, int depth, const char* chave,
                      int tamanho = 40) {
    auto& l = Texto(pai, nome, pos, depth, tamanho);
    l.gameObject().AddComponent<ui::Localize>().setKey(chave);
    return l;
}

// Sprite, tap area and button share one object. Other builders rely on this when they look up the
// tap area from the returned button's object.
template <typename F>
ui::Button& Botao(Transform& pai, const char* nome, const char* sprite, Vector3 pos, float w, float h,
                  int depth, F&& aoClicar, Color cor = Color(1, 1, 1, 1), bool ativo = true) {
    auto& s = Figura(pai, nome, sprite, pos, w, h, depth, cor, ativo);
    s.gameObject().AddComponent<ui::TapArea>();
    auto& b = s.gameObject().AddComponent<ui::Button>();
    b.onClick.Add(std::forward<F>(aoClicar));
    return b;
}

// Calls a method of the dialog while it lives.
template <typename T>
auto Chama(T& alvo, void (T::*metodo)()) {
    // The reference and the method pointer are copied into the handler because it outlives this
    // call. The reference is read again at each tap, and a null result makes the tap do nothing.
    return [r = Ref<T>(&alvo), metodo] {
        if (auto* t = r.get()) (t->*metodo)();
    };
}

// Builds one of two mirrored tabs. `local` picks the side, handler, colour, text key and the
// controller fields to fill, so a part added for one tab needs its field in both branches below.
void Aba(ControlaTelaRanking& tela, Transform& pai, bool local) {
    const float x = local ? -340.0f : 340.0f;
    auto& aba =
        Botao(pai, local ? "AbaLocal" : "AbaMundial", "ranking_aba", {x, 380, 0}, 640, 110, kDialogo + 3,
              Chama(tela, local ? &ControlaTelaRanking::CliqueAtual : &ControlaTelaRanking::CliqueMundial),
              local ? tela.corLocal : tela.corMundial);
    Localizado(aba.transform(), "Rotulo", {}, kDialogo + 5, local ? "suaClasse" : "classeGlobal");
    auto& brilho = Figura(pai, local ? "BrilhoLocal" : "BrilhoMundial", "ranking_aba_brilho", {x, 380, 0},
                          680, 140, kDialogo + 2, Color(1, 1, 0.6f, 0.8f));
    // The tab is 110 high around y 380, so its lower edge is at 325. The arrow, 40 high around
    // 305, spans 325 to 285 and hangs right under it.
    auto& seta = Figura(pai, local ? "SetaLocal" : "SetaMundial", "ranking_aba_seta", {x, 305, 0}, 60, 40,
                        kDialogo + 4);
    auto* col = aba.gameObject().GetComponent<ui::TapArea>();
    if (local) {
        tela.colLocal = col;
        tela.brilhoLocal = &brilho.gameObject();
        tela.setaLocal = &seta.gameObject();
    } else {
        tela.colMundial = col;
        tela.brilhoMundial = &brilho.gameObject();
        tela.setaMundial = &seta.gameObject();
    }
}

void Linha(ControlaTelaRanking& tela, Transform& lista, int i) {
    const std::string nome = "Usuario" + std::to_string(i + 1);
    // Rows are placed down from the top of the clip region. Row 0 is at -300 + 610 - 60 - 5 = 245,
    // and row 9 at 245 - 1080 = -835. Its plate ends at -890, just inside the region's lower edge
    // of -910.
    const float y = kListaY + kListaAltura / 2 - kLinhaAltura / 2 - 5 - kLinhaAltura * float(i);
    // Only the height is final here. The x starts at the controller's kFora, and the row's
    // transform is handed over below so that the controller can reach it.
    auto& linha = No(lista, nome.c_str(), {ControlaTelaRanking::kFora, y, 0});
    // The row's plate takes the finger, so a drag anywhere on the list scrolls it.
    auto& placa = Figura(linha.transform(), "Placa", "ranking_linha", {}, 1300, kLinhaAltura - 10,
                         kDialogo + 2, Color(0.1f, 0.1f, 0.15f, 0.85f));
    placa.gameObject().AddComponent<ui::TapArea>();
    // The place is written once from the index and its label is not kept, so the first row reads 1
    // whatever entry is later shown in it.
    Texto(linha.transform(), "Lugar", {-590, 0, 0}, kDialogo + 3).setText(std::to_string(i + 1));
    auto& foto = Figura(linha.transform(), "Foto", "PERSONAGEM-100", {-480, 0, 0}, 90, 90, kDialogo + 3);
    auto& nomeTexto = Texto(linha.transform(), "Nome", {-160, 0, 0}, kDialogo + 3);
    // A long name shrinks into its 420 units, from x -370 to 50, instead of running into the photo
    // on its left or the points on its right.
    nomeTexto.setOverflow(ui::Overflow::ShrinkContent);
    nomeTexto.setSize(420, 60);
    auto& pontos = Texto(linha.transform(), "Varsk", {230, 0, 0}, kDialogo + 3);
    auto& premio = Texto(linha.transform(), "Premio", {500, 0, 0}, kDialogo + 3, 34);
    // The five lists run in parallel: the same index in each means the same row. Each call must
    // therefore add exactly one entry to every list, and the rows must be built in rising order.
    tela.usuarios.push_back(&linha.transform());
    tela.fotos.push_back(&foto);
    tela.nomes.push_back(&nomeTexto);
    tela.varsk.push_back(&pontos);
    tela.premioTexto.push_back(&premio);
}

void BotaoDeTemporada(ControlaTelaRanking& tela, Transform& pai, const char* nome, float x,
                      void (ControlaTelaRanking::*clique)(), const char* chave, Ref<GameObject>& campo) {
    auto& b = Botao(pai, nome, "ranking_botao_temporada", {x, -1000, 0}, 520, 120, kDialogo + 3,
                    Chama(tela, clique), Color(0.25f, 0.3f, 0.45f, 1));
    Localizado(b.transform(), "Rotulo", {}, kDialogo + 4, chave);
    campo = &b.gameObject();
}

// The ranking dialog of the stack.
void PromptRanking(GameObject& root) {
    auto& tela = root.AddComponent<ControlaTelaRanking>();
    // The colours are set before any widget is made, because the tabs, `Mancha` and `Fundo` read
    // them while being built. The last two start in the local tab's colours.
    tela.corLocal = Color(0.95f, 0.55f, 0.15f, 1);
    tela.corManchaLocal = Color(0.75f, 0.35f, 0.05f, 1);
    tela.corMundial = Color(0.2f, 0.5f, 0.9f, 1);
    tela.corManchaMundial = Color(0.1f, 0.3f, 0.7f, 1);
    // Copied in place order: index 0 holds the 100 gems of first place and index 19 the 10 of
    // twentieth.
    tela.premios.assign(kPremiosRanking.begin(), kPremiosRanking.end());

    auto& sombra = Figura(root.transform(), "Sombra", "ranking_sombra", {}, ui::Root::kVirtualWidth, 4000,
                          kDialogo, Color(0, 0, 0, 0));
    auto& fade = sombra.gameObject().AddComponent<ui::TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 0.5f;
    fade.duration = 0.3f;
    // The fade is left off and handed to the controller. The shade is created with alpha 0, equal
    // to `from`, so nothing darkens at build time and the fade starts without a jump.
    fade.setEnabled(false);
    tela.tween = &fade;

    // The shade hangs on the root and not in this container, so it stays in place when the
    // container moves. The controller gets the same transform under two fields.
    auto& container = No(root.transform(), "Container", {ControlaTelaRanking::kFora, 300, 0});
    auto& c = container.transform();
    tela.container = &c;
    tela.m_objectToAnimate = &c;
    Figura(c, "Painel", "ranking_painel", {0, -160, 0}, 1420, 1760, kDialogo + 1,
           Color(0.12f, 0.12f, 0.18f, 1));
    tela.mancha =
        &Figura(c, "Mancha", "ranking_mancha", {0, 600, 0}, 1420, 260, kDialogo + 2, tela.corManchaLocal);
    tela.fundo = &Figura(c, "Fundo", "ranking_fundo", {0, kListaY, 0}, 1360, kListaAltura + 20, kDialogo + 1,
                         tela.corLocal);

    // The player's header.
    tela.minhaFoto = &Figura(c, "MinhaFoto", "PERSONAGEM-100", {-570, 610, 0}, 140, 140, kDialogo + 3);
    tela.seuNivel = &Texto(c, "SeuNivel", {-570, 505, 0}, kDialogo + 4, 36);
    tela.meuVarsk = &Texto(c, "MeuVarsk", {-300, 640, 0}, kDialogo + 4, 48);
    tela.minhaPos = &Texto(c, "MinhaPos", {-300, 560, 0}, kDialogo + 4, 48);
    tela.classeAtual = &Texto(c, "ClasseAtual", {150, 660, 0}, kDialogo + 4, 44);
    tela.suaClasse = &Texto(c, "SuaClasse", {150, 590, 0}, kDialogo + 4, 36);
    tela.qualTemporada = &Texto(c, "QualTemporada", {430, 660, 0}, kDialogo + 4, 36);
    tela.temporadaComeca = &Texto(c, "TemporadaComeca", {300, 500, 0}, kDialogo + 4, 34);
    auto& fechar = Botao(c, "Fechar", "ranking_fechar", {650, 700, 0}, 90, 90, kDialogo + 5,
                         Chama(tela, &ControlaTelaRanking::Fecha));
    Texto(fechar.transform(), "X", {}, kDialogo + 6).setText("X");

    Aba(tela, c, true);
    Aba(tela, c, false);

    auto& listaGo = No(c, "Lista");
    auto& painel = listaGo.AddComponent<ui::Panel>();
    painel.setClipping(ui::Clipping::SoftClip);
    // The region is centred on y -300 and reaches from 310 down to -910. Its 1340 units of width
    // leave 20 free on each side of a 1300-wide row plate.
    painel.setClipRegion({0, kListaY}, {1340, kListaAltura});
    painel.setClipSoftness({0, 0});
    auto& scroll = listaGo.AddComponent<ui::ScrollView>();
    scroll.movement = ui::Movement::Vertical;
    // Twenty rows take 2400 units against 1220 visible, so a full list drags, while content that
    // fits stays still.
    scroll.disableDragIfFits = true;
    tela.scroll = &scroll;
    // All rows are made up front, counting upwards because `Linha` appends to the controller's
    // lists.
    for (int i = 0; i < int(RankingData::MaxEntryCount); ++i)
        Linha(tela, listaGo.transform(), i);

    // Over the rows while their leaderboard is on its way.
    auto& trava = Figura(c, "Trava", "ranking_trava", {0, kListaY, 0}, 1360, kListaAltura + 20, kDialogo + 8,
                         Color(0, 0, 0, 0.6f));
    // Takes the finger in place of the row plates, so the list can't be dragged under the cover.
    trava.gameObject().AddComponent<ui::TapArea>();
    Localizado(trava.transform(), "Texto", {}, kDialogo + 9, "carregando");
    // The cover is built active, so the list starts covered until this object is switched off. Its
    // text is a child and goes with it.
    tela.trava = &trava.gameObject();

    BotaoDeTemporada(tela, c, "Ultima", -300, &ControlaTelaRanking::CliqueUltima, "ultimaTemporada",
                     tela.ultima);
    // Stands at the same spot as `Ultima`, so only one of the two should be active at a time. It
    // shares its handler with the local tab. The worldwide pair below follows the same pattern at
    // x 300.
    BotaoDeTemporada(tela, c, "Volta", -300, &ControlaTelaRanking::CliqueAtual, "temporadaAtual", tela.volta);
    BotaoDeTemporada(tela, c, "UltimaMundial", 300, &ControlaTelaRanking::CliqueUltimaMundial,
                     "ultimaTemporada", tela.ultimaMundial);
    BotaoDeTemporada(tela, c, "VoltaMundial", 300, &ControlaTelaRanking::CliqueMundial, "temporadaAtual",
                     tela.voltaMundial);
}

// The season prize, kept in the frame's collection until a prize waits.
void Temporada(Prompt& prompt) {
    // Dereferences the frame's collection without a check, so the prompt must already have it when
    // the ranking menu is built.
    auto& go = No(*prompt.colecaoPrompts, "Temporada", {}, false);
    auto& tela = go.AddComponent<ControlaTelaTemporada>();
    auto& t = go.transform();
    Localizado(t, "Titulo", {0, 480, 0}, kQuadro, "premioTemporada", 44);
    tela.fotoNovo = &Figura(t, "Foto", "PERSONAGEM-100", {-300, 250, 0}, 200, 200, kQuadro);
    tela.posicaoNovo = &Texto(t, "Posicao", {100, 290, 0}, kQuadro, 72);
    tela.varskNovo = &Texto(t, "Varsk", {100, 200, 0}, kQuadro, 44);

    // The gem, the amount, the claim button and the star share this parent, so they move as one,
    // apart from the photo, place and points above.
    auto& premio = No(t, "Premio", {ControlaTelaRanking::kFora, -150, 0});
    tela.premio = &premio.transform();
    tela.iconeGema = &Figura(premio.transform(), "IconeGema", "icone_gema", {-80, 100, 0}, 110, 110, kQuadro,
                             Color(0.3f, 0.9f, 1, 1))
                          .transform();
    tela.meuPremioTexto = &Texto(premio.transform(), "MeuPremio", {60, 100, 0}, kQuadro, 64);
    auto& recolher = Botao(premio.transform(), "Recolher", "botao_verde", {0, -120, 0}, 420, 130, kQuadro,
                           Chama(tela, &ControlaTelaTemporada::RecolhePremio), Color(0.3f, 0.8f, 0.3f, 1));
    Localizado(recolher.transform(), "Rotulo", {}, kQuadro + 1, "recolher");
    // The controller gets the tap area of the claim button, which `Botao` put on the same object.
    tela.col = recolher.gameObject().GetComponent<ui::TapArea>();
    auto& balao = Figura(premio.transform(), "BalaoNovo", "estrela_novo", {170, 30, 0}, 70, 70, kQuadro + 1,
                         Color(1, 0.85f, 0.2f, 1));
    tela.balaoNovo = &balao.gameObject();
}

}  // namespace

void BuildRankingMenu(Transform& menu, Prompt& prompt) {
    auto& dados = No(menu, "RankingDados").AddComponent<RankingDataController>();

    // As wide as the home's other buttons, so that its word fits on it in every language.
    auto& botao = Botao(menu, "Ranking", "botao_ranking", {-500, -700, 0}, 300, 110, kMenu + 1, [] {});
    auto& abre = botao.gameObject().AddComponent<AbreRanking>();
    // `AbreRanking` lives on the button's own object, so the button had to be made first with an
    // empty handler. That one is dropped here and the real one bound.
    botao.onClick.Clear();
    botao.onClick.Add(Chama(abre, &AbreRanking::Abre));
    Localizado(botao.transform(), "Rotulo", {}, kMenu + 2, "ranking");
    // Lit while a finished season's prize waits.
    dados._prizeIndicator = &Figura(botao.transform(), "Premio", "marca_premio", {140, 50, 0}, 40, 40,
                                    kMenu + 3, Color(1, 0.2f, 0.2f, 1), false)
                                 .gameObject();

    auto& dica = No(botao.transform(), "EmBreve", {0, 150, 0}, false);
    // The balloon starts both inactive and at zero scale, so switching the object on is not enough
    // to show it: the scale has to grow too.
    dica.transform().setLocalScale(Vector3::zero);
    auto& tooltip = dica.AddComponent<MenuTooltip>();
    Figura(dica.transform(), "Balao", "balao", {}, 420, 110, kMenu + 4, Color(1, 1, 0.85f, 1));
    Localizado(dica.transform(), "Texto", {}, kMenu + 5, "rankingEmBreve", 34)
        .setColor(Color(0.1f, 0.1f, 0.1f, 1));
    abre._comingSoonTooltip = &tooltip;

    // The info balloon: the small button beside the ranking opens it; a tap anywhere closes it.
    auto& info = No(menu, "InfoRanking");
    // The component sits on the parent that stays active, not on the hidden container below, so
    // the open button and its handler work while the balloon is away.
    auto& balaoInfo = info.AddComponent<BalaoInfoRanking>();
    auto& abreInfo = Botao(info.transform(), "Abrir", "botao_info", {-380, -640, 0}, 60, 60, kMenu + 2,
                           Chama(balaoInfo, &BalaoInfoRanking::Abre));
    Texto(abreInfo.transform(), "I", {}, kMenu + 3).setText("i");
    auto& containerInfo = No(info.transform(), "Balao", {}, false);
    // Covers the screen, almost clear, just under the balloon. The balloon's own parts have no tap
    // area, so a tap on it closes it as well. Being in the container, this area takes no taps
    // while the balloon is hidden.
    auto& fora = Botao(containerInfo.transform(), "Fora", "lente", {0, 0, 0}, ui::Root::kVirtualWidth, 4000,
                       kMenu + 6, Chama(balaoInfo, &BalaoInfoRanking::Fecha), Color(0, 0, 0, 0.01f));
    (void)fora;
    auto& balao = No(containerInfo.transform(), "Conteudo", {-300, -400, 0});
    // Only the content is scaled to zero. The closing area is its sibling and keeps its full size
    // while the balloon grows or shrinks.
    balao.transform().setLocalScale(Vector3::zero);
    Figura(balao.transform(), "Fundo", "balao", {}, 760, 300, kMenu + 7, Color(1, 1, 0.85f, 1));
    auto& texto = Localizado(balao.transform(), "Texto", {}, kMenu + 8, "rankingInfo", 32);
    // The width stays at 700, 30 units inside each edge of the 760-wide background, and longer
    // text wraps and grows in height.
    texto.setOverflow(ui::Overflow::ResizeHeight);
    texto.setSize(700, 60);
    texto.setColor(Color(0.1f, 0.1f, 0.1f, 1));
    balaoInfo.container = &containerInfo;
    balaoInfo.balao = &balao.transform();

    Temporada(prompt);
}

void RegisterRankingPrompts() {
    // Only the builder function is registered, so no dialog is made here. The key uses the
    // opener's own prompt name, and this has to run before that path is asked for.
    engine::Resources::Register(std::string(PromptUI::kPasta) + AbreRanking::kPrompt, PromptRanking);
}

}  // namespace game
