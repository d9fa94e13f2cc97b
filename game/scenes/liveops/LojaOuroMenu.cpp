// The shop's gem exchanges: gold packs, their confirmation card, the not-enough-gold body and the
// go-to-shop buttons. Values and layout are reasoned in the README beside this file ("Gem exchanges").

#include "game/scenes/liveops/LojaOuroMenu.h"

#include <string>

#include "engine/core/EngineState.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteSizes.h"
#include "game/liveops/CentralizaLoja.h"
#include "game/liveops/GerenciaCompraEmGemas.h"
#include "game/liveops/GerenciaCompraSemOuro.h"
#include "game/liveops/GerenciaComprasGratis.h"
#include "game/liveops/LojaCoreano.h"
#include "game/liveops/TelaCompraOuro.h"
#include "game/scenes/liveops/LojaMenu.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"
#include "game/ui/UIWidgetBounds.h"

namespace game {

namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace game::menu;

constexpr int kLoja = 2;      // the shop screen's widgets
constexpr int kQuadro = 105;  // bodies inside the dialog frame
// Korean wraps wider words in fewer, larger glyph rows: its variants are set a step smaller.
constexpr int kReducaoCoreano = 8;
constexpr float kLarguraTexto = 1100.0f;
constexpr float kLadoIcone = 220.0f;
// The shop page's place for the gold section, under the shop screen.
constexpr const char* kLugarNaPagina = "Loja/Painel/Itens/Ouro";
// From the section's title to its origin.
constexpr float kTopoDaSecao = 470.0f;

struct ItensDaLoja {
    bool registrados = false;
};

// An offer card's item button: the shop's payment on its click, the trails leaving from the button.
void LigaItem(engine::GameObject& botao, int fila) {
    auto* b = botao.GetComponent<engine::ui::Button>();
    if (!b) return;
    if (fila == GerenciaCompraEmGemas::kFilaOferta) {
        auto& compra = botao.AddComponent<GerenciaCompraEmGemas>();
        compra.fila = fila;
        compra.valorGemas = kFila4Gemas;
        compra.ganhoOuro = kFila4Ouro;
        // What the confirmation card would show for this much gold: about the second pack.
        compra.sprite = kPacotesOuro[1].icone;
        compra.col = botao.GetComponent<engine::ui::TapArea>();
        compra.origemOuro = &botao.transform();
        compra.origemDrone = &botao.transform();
        b->onClick.Add([c = Ref<GerenciaCompraEmGemas>(&compra)] {
            if (auto* s = c.get()) s->Comprar();
        });
        return;
    }
    auto& gratis = botao.AddComponent<GerenciaComprasGratis>();
    gratis.fila = fila;
    gratis.origem = &botao.transform();
    b->onClick.Add([g = Ref<GerenciaComprasGratis>(&gratis)] {
        if (auto* s = g.get()) s->Comprar();
    });
}

struct Textos {
    std::array<Ref<engine::GameObject>, LojaCoreano::kTextos> padrao, coreano;
    size_t n = 0;
};

// A localised text and its Korean twin (hidden until LojaCoreano shows it).
engine::ui::Label& TextoDuplo(Textos& textos, Transform& pai, const char* nome, Vector3 pos, int depth,
                              int fonte, const char* chave, float largura = 0.0f) {
    const auto faz = [&](const std::string& n, int tamanho, bool ativo) -> engine::ui::Label& {
        auto& l = largura > 0.0f ? Paragrafo(pai, n.c_str(), pos, depth, largura, tamanho)
                                 : Texto(pai, n.c_str(), pos, depth, tamanho);
        l.gameObject().AddComponent<engine::ui::Localize>().setKey(chave);
        l.gameObject().SetActive(ativo);
        return l;
    };
    auto& padrao = faz(nome, fonte, true);
    auto& coreano = faz(std::string(nome) + "Coreano", fonte - kReducaoCoreano, false);
    if (textos.n < LojaCoreano::kTextos) {
        textos.padrao[textos.n] = &padrao.gameObject();
        textos.coreano[textos.n] = &coreano.gameObject();
        ++textos.n;
    }
    return padrao;
}

// A gem price: the gem icon and the number beside it; the number's label is returned.
engine::ui::Label& Preco(Transform& pai, Vector3 pos) {
    auto& go = No(pai, "Preco", pos);
    Figura(go.transform(), "IconeGema", "icone_gema", {-50, 0, 0}, 80, 80, kQuadro);
    auto& l = Texto(go.transform(), "Gemas", {40, 0, 0}, kQuadro, kFonteTitulo);
    l.setPivot(engine::ui::Pivot::Left);
    return l;
}

// A go-to-shop button; its label is returned for the Korean twin when asked.
CentralizaLoja& IrLoja(Transform& pai, Vector3 pos, int depth, Textos* textos) {
    auto& go = No(pai, "IrLoja", pos);
    auto& centraliza = go.AddComponent<CentralizaLoja>();
    auto& botao =
        Botao(go.transform(), "Botao", "botao", {}, 600, 140, depth, [c = Ref<CentralizaLoja>(&centraliza)] {
            if (auto* s = c.get()) s->Centralizar();
        });
    if (textos)
        TextoDuplo(*textos, botao.transform(), "Rotulo", {0, 6, 0}, depth + 1, kFonteBotao, "irLoja");
    else
        Localizado(botao.transform(), "Rotulo", {0, 6, 0}, depth + 1, kFonteBotao, "irLoja");
    return centraliza;
}

// A "not enough gems" panel: the sentence and a button that takes the player to the shop's gem offers.
CentralizaLoja& PainelSemGemas(Textos& textos, Transform& tela2, int depth) {
    Paragrafo(tela2, "Texto", {0, 180, 0}, depth, kLarguraTexto)
        .gameObject()
        .AddComponent<engine::ui::Localize>()
        .setKey("semGemasTexto");
    Figura(tela2, "Icone", "icone_gema", {0, 20, 0}, 140, 140, depth);
    return IrLoja(tela2, {0, -200, 0}, depth, &textos);
}

// The confirmation card: the pack's icon, its gold and its gem price, and the confirm button.
Transform& CartaoCompraOuro(Prompt& prompt, Textos& textos, std::vector<Ref<CentralizaLoja>>& irLoja) {
    auto& go = No(*prompt.colecaoPrompts, "CompraOuro", {}, false);
    auto& tela = go.AddComponent<TelaCompraOuro>();
    auto& tela1 = No(go.transform(), "Tela1");
    auto& tela2 = No(go.transform(), "Tela2", {GerenciaCompraEmGemas::kPainelFora, 0, 0});
    TextoDuplo(textos, tela1.transform(), "Pergunta", {0, 250, 0}, kQuadro, kFonteTexto, "compraOuroTexto",
               kLarguraTexto);
    tela.iconeOuro = &Figura(tela1.transform(), "Icone", kPacotesOuro[0].icone, {-200, 90, 0}, kLadoIcone,
                             kLadoIcone, kQuadro);
    tela.ganhoOuroTexto = &Texto(tela1.transform(), "Ouro", {120, 90, 0}, kQuadro, kFonteGrande);
    tela.valorGemasTexto = &Preco(tela1.transform(), {0, -70, 0});
    auto& confirmar = No(tela1.transform(), "Confirmar", {0, -240, 0});
    auto& botao = confirmar.AddComponent<GerenciaCompraEmGemas>();
    auto& b = Botao(confirmar.transform(), "Botao", "botao", {}, 520, 150, kQuadro,
                    [g = Ref<GerenciaCompraEmGemas>(&botao)] {
                        if (auto* s = g.get()) s->Confirmar();
                    });
    botao.col = b.gameObject().GetComponent<engine::ui::TapArea>();
    Localizado(b.transform(), "Rotulo", {0, 6, 0}, kQuadro + 1, kFonteBotao, "confirmar");
    botao.tela1 = &tela1.transform();
    botao.tela2 = &tela2.transform();
    tela.botao = &botao;
    irLoja.emplace_back(&PainelSemGemas(textos, tela2.transform(), kQuadro));
    return go.transform();
}

// Where the gold section goes: the shop page's own place for it in its column of cards ("Ouro", laid out
// with the cards by the bounds the packs give it), else the shop screen itself.
Transform* LugarDoOuro(const TelasDoMenu& telas) {
    if (!telas.loja) return nullptr;
    if (auto* lugar = telas.loja->Find(kLugarNaPagina)) return lugar;
    return telas.loja;
}

// The gold section of the shop screen: a title and the packs, two by two.
Transform& Pacotes(Transform& lugar, Prompt& prompt, Transform& cartao, Textos& textos,
                   Ref<engine::ui::CenterOnChild>& centro) {
    auto* coluna = lugar.gameObject().GetComponent<UIWidgetBounds>();
    // In the page's column a card's origin is its top edge.
    auto& ouro = No(lugar, "Ouro", coluna ? Vector3{0, -kTopoDaSecao, 0} : Vector3{0, -330, 0});
    auto& c = ouro.AddComponent<engine::ui::CenterOnChild>();
    c.setEnabled(false);
    centro = &c;
    auto& pacotes = No(ouro.transform(), "Pacotes");
    auto& titulo =
        TextoDuplo(textos, pacotes.transform(), "Titulo", {0, 420, 0}, kLoja, kFonteTitulo, "comprarOuro");
    if (coluna) coluna->_widgets.emplace_back(&titulo);
    for (size_t i = 0; i < kPacotesOuro.size(); ++i) {
        const auto& p = kPacotesOuro[i];
        engine::ui::SpriteSizes::Register("", p.icone, {kLadoIcone, kLadoIcone});
        const std::string nome = "Pacote" + std::to_string(i + 1);
        const Vector3 pos{i % 2 == 0 ? -330.0f : 330.0f, i < 2 ? 170.0f : -250.0f, 0};
        auto& go = No(pacotes.transform(), nome.c_str(), pos);
        auto& pacote = go.AddComponent<GerenciaCompraEmGemas>();
        pacote.valorGemas = p.gemas;
        pacote.ganhoOuro = p.ouro;
        pacote.sprite = p.icone;
        auto& b = Botao(
            go.transform(), "Comprar", "painel", {}, 600, 380, kLoja,
            [g = Ref<GerenciaCompraEmGemas>(&pacote), q = Ref<Prompt>(&prompt), t = Ref<Transform>(&cartao)] {
                auto* s = g.get();
                if (!s) return;
                // The card wakes when it first opens: open it, then hand it the pack.
                if (auto* f = q.get(); f && t) f->Abrir(*t, "comprarOuro", kAlturaCompraOuro, true);
                s->Comprar();
            });
        pacote.col = b.gameObject().GetComponent<engine::ui::TapArea>();
        if (coluna) coluna->_widgets.emplace_back(b.gameObject().GetComponent<engine::ui::Sprite>());
        Figura(b.transform(), "Icone", p.icone, {0, 60, 0}, 160, 160, kLoja + 1);
        pacote.textoDado = &Texto(b.transform(), "Ouro", {0, -60, 0}, kLoja + 1, kFonteBotao);
        Figura(b.transform(), "IconeGema", "icone_gema", {-50, -140, 0}, 56, 56, kLoja + 1);
        pacote.textoGema = &Texto(b.transform(), "Gemas", {30, -140, 0}, kLoja + 1, kFonteTexto);
    }
    return pacotes.transform();
}

// The not-enough-gold body: the missing gold's price in gems and the button that pays it.
Transform& SemOuro(Prompt& prompt, Textos& textos, std::vector<Ref<CentralizaLoja>>& irLoja) {
    auto& go = No(*prompt.colecaoPrompts, "SemOuro", {}, false);
    auto& troca = go.AddComponent<GerenciaCompraSemOuro>();
    troca.proporcaoUmGemaEmOuro = kOuroPorGema;
    auto& tela1 = No(go.transform(), "Tela1");
    auto& tela2 = No(go.transform(), "Tela2", {GerenciaCompraSemOuro::kPainelFora, 0, 0});
    TextoDuplo(textos, tela1.transform(), "Texto", {0, 250, 0}, kQuadro, kFonteTexto, "semOuroTexto",
               kLarguraTexto);
    Figura(tela1.transform(), "Icone", "icone_ouro", {0, 130, 0}, 120, 120, kQuadro);
    TextoDuplo(textos, tela1.transform(), "Troca", {0, 20, 0}, kQuadro, kFonteTexto, "semOuroTroca",
               kLarguraTexto);
    troca.custoGema = &Preco(tela1.transform(), {0, -90, 0});
    auto& b = Botao(tela1.transform(), "Confirmar", "botao", {0, -250, 0}, 520, 150, kQuadro,
                    [t = Ref<GerenciaCompraSemOuro>(&troca)] {
                        if (auto* s = t.get()) s->Confirmar();
                    });
    troca.col = b.gameObject().GetComponent<engine::ui::TapArea>();
    Localizado(b.transform(), "Rotulo", {0, 6, 0}, kQuadro + 1, kFonteBotao, "comprar");
    troca.tela1 = &tela1.transform();
    troca.tela2 = &tela2.transform();
    irLoja.emplace_back(&PainelSemGemas(textos, tela2.transform(), kQuadro));
    return go.transform();
}

}  // namespace

void BuildLojaOuro(Transform& menu, TelasDoMenu& telas, Prompt& prompt) {
    Textos textos;
    std::vector<Ref<CentralizaLoja>> irLoja;
    auto& cartao = CartaoCompraOuro(prompt, textos, irLoja);
    Ref<engine::ui::CenterOnChild> centroOuro;
    if (auto* lugar = LugarDoOuro(telas)) Pacotes(*lugar, prompt, cartao, textos, centroOuro);
    SemOuro(prompt, textos, irLoja);
    for (auto& c : irLoja)
        if (auto* s = c.get()) s->objOuro = centroOuro;
    // Always awake, so that a dialog opened before the shop was ever shown already reads Korean.
    auto& coreano = No(menu, "LojaCoreano").AddComponent<LojaCoreano>();
    coreano.texto = textos.padrao;
    coreano.coreano = textos.coreano;
}

void RegistraItensDaLoja() {
    auto& estado = engine::EngineState<ItensDaLoja>::Get();
    if (estado.registrados) return;
    estado.registrados = true;
    RegistraBotaoDeItemDaLoja(LigaItem);
}

void BuildIrParaLoja(TelasDoMenu& telas, Prompt& prompt) {
    Ref<engine::ui::CenterOnChild> centroOuro;
    auto* lugar = LugarDoOuro(telas);
    if (auto* ouro = lugar ? lugar->Find("Ouro") : nullptr)
        centroOuro = ouro->gameObject().GetComponent<engine::ui::CenterOnChild>();
    auto& colecao = *prompt.colecaoPrompts;
    // Under the garage's icon, and under the fuel dialog's sentence once its gems fell short.
    const std::pair<const char*, Vector3> lugares[] = {{"SemGema", {0, -290, 0}},
                                                       {"SemGasolina/Tela2", {0, -150, 0}}};
    for (const auto& [caminho, pos] : lugares) {
        auto* painel = colecao.Find(caminho);
        if (!painel || painel->Find("IrLoja")) continue;
        IrLoja(*painel, pos, kQuadro, nullptr).objOuro = centroOuro;
    }
}

}  // namespace game
