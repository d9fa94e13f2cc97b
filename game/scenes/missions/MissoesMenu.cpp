/*
 * Builds the mission block of the missions screen and the two pages of the mission dialog, and
 * ties them to their controllers. BuildMissoesMenu creates ControlaMissoesGUI and copies the stage
 * tables into it, then Bloco makes the widgets and stores them in its fields. Pagina does the same
 * for PromptMissoes, once per page. Texts that depend on the current mission are left empty for
 * the controllers, and the links to the tab bar are made only where its parts exist.
 */
#include "game/scenes/missions/MissoesMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "game/menus/ControlaMenu.h"
#include "game/missions/ColetaMissao.h"
#include "game/missions/ControlaMissoesGUI.h"
#include "game/missions/PromptMissoes.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game {

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;
using namespace game::menu;

// On the missions screen, above the achievements; the frame's widgets start at 100.
constexpr int kProfundidade = 4;
// Base depth of the dialog's pages; their buttons are drawn one above it and what lies on the
// buttons two above.
constexpr int kQuadro = 105;
// Common left edge of the block's texts and bar. The picture, centred at -570 and 250 wide, ends
// at -445, which leaves 65 units between them.
constexpr float kTextoX = -380.0f;

// Puts a particle system on a child of its own, with looping and automatic start off, so that it
// emits one burst when played.
engine::ParticleSystem& Particula(Transform& pai, const char* nome) {
    auto& p = No(pai, nome).AddComponent<engine::ParticleSystem>();
    p.main().playOnAwake = false;
    p.main().loop = false;
    return p;
}

// Makes a reward's icon with its amount to the right, and hands the label back through rotulo. The
// icon is handed back only if the caller passes a place for it. The icon is 60 wide, so the text
// at +45 leaves a gap of 15: with the icon at 300, the icon ends at 330 and the text starts at
// 345.
void Premio(Transform& pai, const char* nome, const char* sprite, Vector3 pos, int depth,
            Ref<ui::Label>& rotulo, Ref<Transform>* icone = nullptr) {
    auto& i = Figura(pai, nome, sprite, pos, 60, 60, depth);
    if (icone) *icone = &i.transform();
    rotulo = &AEsquerda(
        Texto(pai, (std::string(nome) + "Texto").c_str(), {pos.x + 45, pos.y, 0}, depth, kFonteTexto));
}

// Makes two panels of equal size in the same place: the mission itself, and the message for when
// there is none, which starts hidden. The controller keeps both objects, so it can swap one for
// the other.
void Bloco(ControlaMissoesGUI& m, Transform& raiz) {
    auto& bloco = Figura(raiz, "Bloco", "painel_missao", {}, 1440, 380, kProfundidade);
    m.missaoPrincipal = &bloco.gameObject();
    auto& t = bloco.transform();
    m.imagemMissao = &Figura(t, "Imagem", "Missoes/Missao-9", {-570, 20, 0}, 250, 250, kProfundidade + 2);
    m.nomeMissao = &AEsquerda(Texto(t, "Nome", {kTextoX, 130, 0}, kProfundidade + 2, kFonteTexto));
    m.iconeMissao =
        &Figura(t, "Icone", "Missoes/Icone-Missao-9", {kTextoX + 40, 55, 0}, 80, 80, kProfundidade + 2);
    auto& explicacao =
        AEsquerda(Texto(t, "Explicacao", {kTextoX + 100, 55, 0}, kProfundidade + 2, kFontePequena));
    explicacao.setColor(Color(0.80f, 0.85f, 0.95f, 1));
    m.explicacao = &explicacao;
    Figura(t, "Trilho", "barra_trilho", {kTextoX, -20, 0}, ControlaMissoesGUI::kLarguraBarra, 44,
           kProfundidade + 1)
        .setPivot(ui::Pivot::Left);
    // Shares the track's position and left pivot and starts at zero width, so the width tween
    // makes it grow to the right over the track.
    auto& barra = Figura(t, "Barra", "barra_missao", {kTextoX, -20, 0}, 0, 44, kProfundidade + 2);
    barra.setPivot(ui::Pivot::Left);
    barra.setColor(Color(0, 1, 1, 1));
    m.barra = &barra;
    auto& cresce = TweenParado<ui::TweenWidth>(barra.gameObject());
    cresce.duration = 0.3f;
    m.widthBarra = &cresce;
    // The track is pinned by its left edge, so its middle lies half a width to the right of
    // kTextoX; the count is centred there and drawn above the fill.
    auto& coletados = Texto(t, "Coletados", {kTextoX + ControlaMissoesGUI::kLarguraBarra / 2.0f, -20, 0},
                            kProfundidade + 3, kFontePequena);
    coletados.effect = ui::LabelEffect::Outline8;
    coletados.effectColor = Color(0.05f, 0.07f, 0.12f, 1);
    coletados.effectDistance = {3, 3};
    m.coletados = &coletados;
    AEsquerda(Localizado(t, "TerminaEm", {kTextoX, -105, 0}, kProfundidade + 2, kFontePequena, "terminaEm"))
        .setColor(Color(0.80f, 0.85f, 0.95f, 1));
    // Starts 230 units to the right of the caption's left edge, which is the room a translation of
    // the caption has.
    m.termina = &AEsquerda(Texto(t, "Termina", {kTextoX + 230, -105, 0}, kProfundidade + 2, kFonteTexto));

    // The reward icons are made before the collect button exists, so they wait in these locals
    // until they can be copied into it below.
    Ref<Transform> iconeOuro, iconeGemas, iconeDrone;
    Premio(t, "Ouro", "icone_ouro", {300, 90, 0}, kProfundidade + 2, m.premioOuro, &iconeOuro);
    Premio(t, "Gemas", "icone_gema", {300, 20, 0}, kProfundidade + 2, m.premioGemas, &iconeGemas);
    Premio(t, "Drone", "icone_drone", {300, -50, 0}, kProfundidade + 2, m.premioDrone, &iconeDrone);

    // The glow lies two depths under the collect button and is a little larger than it (260 by 170
    // against 250 by 130), so it shows around the edges. It starts hidden.
    auto& brilho = Figura(t, "Brilho", "brilho_aba", {590, -20, 0}, 260, 170, kProfundidade + 1, false);
    brilho.setColor(Color(1.0f, 0.85f, 0.3f, 0.6f));
    m.brilho = &brilho.gameObject();
    // The member pointer also fixes the component's type: BotaoColeta deduces ColetaMissao from
    // it, adds that component to the button and calls Clique on it at each tap. The button is
    // created hidden.
    auto& coleta = BotaoColeta(t, {555, -20, 0}, kProfundidade + 3, &ColetaMissao::Clique);
    coleta.missao = &m;
    coleta.iconeOuro = iconeOuro;
    coleta.iconeGemas = iconeGemas;
    coleta.iconeDrone = iconeDrone;
    coleta.distorcao = &Particula(coleta.transform(), "Distorcao");
    coleta.particulas = &Particula(coleta.transform(), "Particulas");
    Localizado(coleta.transform(), "Rotulo", {}, kProfundidade + 4, kFonteTexto, "coletar");
    m.botaoColeta = &coleta;

    // Between missions: the screen says when the next one comes.
    auto& vazio = Figura(raiz, "FundoTopo", "painel_missao", {}, 1440, 380, kProfundidade, false);
    // Wrapping at 1200 inside the 1440 panel leaves 120 units on each side.
    Paragrafo(vazio.transform(), "Texto", {0, 40, 0}, kProfundidade + 2, 1200)
        .gameObject()
        .AddComponent<ui::Localize>()
        .setKey("semMissao");
    m.fundoTopo = &vazio.gameObject();
}

// Builds one page of the dialog, with x as its starting place. The shared widgets come first, n
// choosing their positions and sizes, and are then stored in the fields ending in 1 or 2. Any n
// other than 1 is treated as the second page, which adds the goal, the rewards, the deadline and
// the close button.
void Pagina(Transform& pai, PromptMissoes& p, int n, float x) {
    auto& pagina = No(pai, ("Pagina" + std::to_string(n)).c_str(), {x, 0, 0});
    auto& t = pagina.transform();
    auto& etapa = Texto(t, "Etapa", {0, 470, 0}, kQuadro, kFonteTitulo);
    auto& imagem = Figura(t, "Imagem", "Missoes/Missao-9", {0, n == 1 ? 210.0f : 300.0f, 0},
                          n == 1 ? 360.0f : 260.0f, n == 1 ? 300.0f : 220.0f, kQuadro);
    auto& icone = Figura(t, "Icone", "Missoes/Icone-Missao-9",
                         {n == 1 ? 0.0f : -470.0f, n == 1 ? 10.0f : -120.0f, 0}, 100, 100, kQuadro);
    auto& texto = Paragrafo(t, "Texto", {0, n == 1 ? -90.0f : 140.0f, 0}, kQuadro, 1100);
    // With the pivot at the top, y is where the text begins, whatever its length. On page 1 the
    // picture ends at 60 and the icon at -40, so the text starting at -90 grows down clear of
    // both.
    texto.setPivot(ui::Pivot::Top);
    if (n == 1) {
        p.prompt1 = &t;
        p.etapaTexto1 = &etapa;
        p.imagem1 = &imagem;
        p.icone1 = &icone;
        p.texto1 = &texto;
        auto& seguir =
            Botao(t, "Seguir", "botao", {0, -470, 0}, 300, 130, kQuadro + 1, [m = Ref<PromptMissoes>(&p)] {
                if (auto* s = m.get()) s->MudaPrompt();
            });
        Figura(seguir.transform(), "Seta", "seta_dir", {}, 48, 80, kQuadro + 2);
        // The first page is complete here; what follows would overwrite nothing of it but belongs
        // to the second page alone.
        return;
    }
    p.prompt2 = &t;
    p.etapaTexto2 = &etapa;
    p.imagem2 = &imagem;
    p.icone2 = &icone;
    p.texto2 = &texto;
    p.qtdExplicacao = &AEsquerda(Texto(t, "Objetivo", {-400, -120, 0}, kQuadro, kFonteTexto));
    // No place is passed for the icons: here only the amounts are kept for later changes.
    Premio(t, "Ouro", "icone_ouro", {-380, -230, 0}, kQuadro, p.premioOuro);
    Premio(t, "Gemas", "icone_gema", {-60, -230, 0}, kQuadro, p.premioGemas);
    Premio(t, "Drone", "icone_drone", {220, -230, 0}, kQuadro, p.premioDrone);
    p.terminaEm = &Texto(t, "TerminaEm", {0, -340, 0}, kQuadro, kFonteTexto);
    // The prompt is looked up at the moment of the tap, not captured while building, so the button
    // closes the instance that exists then and does nothing if there is none.
    auto& fechar = Botao(t, "Fechar", "botao_secundario", {0, -470, 0}, 340, 130, kQuadro + 1, [] {
        if (auto* q = Prompt::Instance.get()) q->Fechar();
    });
    Localizado(fechar.transform(), "Rotulo", {}, kQuadro + 2, kFonteTexto, "voltar");
}

}  // namespace

// Needs telas.missoes to be set, as it is used without a test; telas.menu may be null, and then
// the tab bar's badge and the dialog pages are left out. The returned controller belongs to its
// object under the menu.
ControlaMissoesGUI& BuildMissoesMenu(Transform& menu, const menu::TelasDoMenu& telas) {
    auto& raiz = No(*telas.missoes, "Missao", {0, 430, 0});
    Localizado(raiz.transform(), "Titulo", {0, 240, 0}, kProfundidade + 2, kFonteTitulo, "missaoPrincipal");
    // Outside the pager, which switches a far screen off: the mission must be set at every menu start.
    auto& m = No(menu, "ControlaMissoesGUI").AddComponent<ControlaMissoesGUI>();
    // The four lists are read by the same stage index: the first stage asks for 5 items and gives
    // a base of 60 gold, 1 gem and no drone cells. They must keep equal lengths.
    m.qtdPorEtapa.assign(kQtdPorEtapa.begin(), kQtdPorEtapa.end());
    m.ouroPorEtapa.assign(kOuroPorEtapa.begin(), kOuroPorEtapa.end());
    m.gemasPorEtapa.assign(kGemasPorEtapa.begin(), kGemasPorEtapa.end());
    m.dronePorEtapa.assign(kDronePorEtapa.begin(), kDronePorEtapa.end());
    // The widgets go under the missions screen while their controller stays under the menu, so the
    // controller keeps running when the pager switches that screen off.
    Bloco(m, raiz.transform());
    if (auto* barra = telas.menu) {
        // The badge and the button background belong to the tab bar. The controller only borrows
        // them, and each lookup is tested because any of these parts may be absent.
        m.balao = barra->balao4;
        if (auto* b = barra->balao4.get())
            if (auto* t = b->Find("Texto")) m.infoBalao = t->gameObject().GetComponent<ui::Label>();
        if (auto* f = barra->fundo4.get()) m.fundoBotao = f->GetComponent<ui::Sprite>();
    }

    // The dialog's content, which the tab bar opens in the frame.
    if (auto* conteudo = telas.menu ? telas.menu->promptMissao.get() : nullptr) {
        auto& p = conteudo->gameObject().AddComponent<PromptMissoes>();
        Pagina(*conteudo, p, 1, 0.0f);
        // The second page starts at kFora, away from the first one at 0, until the dialog changes
        // page.
        Pagina(*conteudo, p, 2, PromptMissoes::kFora);
    }
    return m;
}

}  // namespace game
