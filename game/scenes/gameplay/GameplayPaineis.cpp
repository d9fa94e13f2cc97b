// The run's small panels on the screens MontaGUI laid out: the booster buttons of the start screen with
// their info balloons, the mission blocks (start screen, pause, results, banner), the achievement panels
// (pause and the tutorial's start screen) and the results' XP bar. Layout reasoning in README.md.

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventTrigger.h"
#include "game/runscreens/BalaoInfo.h"
#include "game/runscreens/BotoesCompra.h"
#include "game/runscreens/ControlaAchievsGUIGP.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "game/runscreens/ControlaMissaoGP.h"
#include "game/runscreens/ControlaXPGP.h"
#include "game/runscreens/ServicosDoGP.h"
#include "game/scenes/gameplay/GameplayWidgets.h"

namespace game::gameplay::widgets {

namespace {

// White as a tint leaves the track sprite in its own colours; the fills drawn over it carry the
// colour.
const Color kTrilho{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBarraMissao{0.98f, 0.75f, 0.20f, 1.0f};
const Color kDrone{0.45f, 0.86f, 0.40f, 1.0f};

// A bar's track and its fill, growing to the right from the track's left end.
ui::Sprite& Barra(Transform& pai, const char* nome, Vector3 esquerda, float largura, float altura, int depth,
                  Color cor) {
    // The track is centred half a width to the right of `esquerda` and is 12 larger than the fill,
    // a rim of 6 on each side. The mission bar, 442 wide from x -290, gets a track centred on -69
    // that runs from -296 to 158.
    Imagem(pai, std::string(nome) + "Trilho", "barra_trilho", esquerda + Vector3(largura / 2.0f, 0, 0),
           largura + 12, altura + 12, depth, kTrilho);
    // The fill starts at zero width, so the bar reads empty until its controller widens it, and it
    // sits one depth above the track.
    auto& barra = Imagem(pai, nome, "barra", esquerda, 0, altura, depth + 1, cor);
    // With the pivot on the left, a change of width moves the right end alone; a centred pivot
    // would make the fill grow both ways out of its track.
    barra.setPivot(ui::Pivot::Left);
    return barra;
}

// Gold, gems and drone cells of a prize, in a row.
void Premios(Transform& pai, Vector3 pos, int depth, engine::Ref<ui::Label>& ouro,
             engine::Ref<ui::Label>& gemas, engine::Ref<ui::Label>& drone,
             const char* terceiro = "icone_drone", Color corTerceiro = kDrone) {
    // The three arrays run in parallel: entry i gives the icon, its tint and the caller's
    // reference that receives the label.
    const char* icones[] = {"icone_ouro", "icone_gema", terceiro};
    const Color cores[] = {kOuro, kGema, corTerceiro};
    engine::Ref<ui::Label>* destinos[] = {&ouro, &gemas, &drone};
    for (int i = 0; i < 3; ++i) {
        // Cells stand 150 apart with the label 65 right of its icon: from x 130 the icons fall at
        // 130, 280 and 430, the labels at 195, 345 and 495.
        const Vector3 p = pos + Vector3(static_cast<float>(i) * 150.0f, 0, 0);
        Imagem(pai, std::string("Icone") + std::to_string(i + 1), icones[i], p, 50, 50, depth, cores[i]);
        *destinos[i] =
            &Texto(pai, std::string("Premio") + std::to_string(i + 1), p + Vector3(65, 0, 0), depth, 32);
    }
}

// Works in two passes, because each button's BalaoInfo is given all three balloons: the first loop
// builds the balloons, the second dresses the buttons and wires their events. Nothing is built
// when the start screen's main panel is absent.
void Boosters(ControlaGUIGP& c) {
    auto* principal = c.principal.get();
    if (!principal) return;
    // The balloons open above the row of buttons while one is held.
    auto& container = No(principal->transform(), "Baloes", {0, -400, 0}, false);
    // Index i means the same booster in every array of this function, so a reorder must touch them
    // all; the kind string also goes to BotoesCompra and BalaoInfo.
    const char* kinds[] = {"ultra", "tiro", "dunveld"};
    const char* textos[] = {"balaoUltra", "balaoTiro", "balaoDunveld"};
    std::array<engine::Ref<Transform>, 3> baloes;
    for (int i = 0; i < 3; ++i) {
        auto& balao =
            Imagem(container.transform(), std::string("Balao-") + kinds[i], "painel_balao",
                   {static_cast<float>(i - 1) * 400.0f, 0, 0}, 520, 150, kInicial + 6, kBotaoSecundario);
        // Zero scale keeps a balloon unseen even once the container is switched on, so opening
        // needs both the container and the scale.
        balao.transform().setLocalScale(Vector3::zero);
        auto& texto = Localizado(balao.transform(), "Texto", {}, kInicial + 7, 32, textos[i]);
        // A fixed width of 480 leaves 20 free on either side of the 520 panel; longer translations
        // wrap and grow in height instead.
        texto.setWidth(480);
        texto.setOverflow(ui::Overflow::ResizeHeight);
        baloes[i] = &balao.transform();
    }
    const char* icones[] = {"fogo_ultra", "seta_tiro", "estrela_dunveld"};
    const char* nomes[] = {"nomeBoostUltra", "nomeBoostTiro", "nomeBoostDunveld"};
    engine::Ref<GameObject>* botoes[] = {&c.botaoUltra, &c.botaoTiro, &c.botaoDunveld};
    for (int i = 0; i < 3; ++i) {
        auto* go = botoes[i]->get();
        // A start screen without this button just goes without its extras; its balloon has been
        // built all the same.
        if (!go) continue;
        auto& t = go->transform();
        Imagem(t, "Icone", icones[i], {0, 30, 0}, 120, 120, kInicial + 4, Color::white);
        // What the booster is, over its button (and over the video badge on its corner): the icon alone does
        // not say it.
        Localizado(t, "Nome", {0, 178, 0}, kInicial + 4, 36, nomes[i]);
        // MontaVideosBooster fetches this component from the button to match a click to its video
        // badge, so the panels must be built before the video buttons.
        auto& compra = go->AddComponent<BotoesCompra>();
        compra.qualCompra = kinds[i];
        compra.info = &Texto(t, "Info", {0, -75, 0}, kInicial + 5, 40, {}, kTextoEscuro);
        compra.info->effect = ui::LabelEffect::None;
        auto& check = Imagem(t, "Check", "selo_check", {110, 90, 0}, 80, 80, kInicial + 5, kCheck);
        // The check mark is hidden by scale, not by switching its object off, so it stays active
        // and can be scaled into view.
        check.transform().setLocalScale(Vector3::zero);
        compra.check = &check.transform();
        auto& balao = go->AddComponent<BalaoInfo>();
        balao.qualBalao = kinds[i];
        balao.balaoUltra = baloes[0];
        balao.balaoTiro = baloes[1];
        balao.balaoDunveld = baloes[2];
        balao.container = &container;
        auto& gatilho = go->AddComponent<ui::EventTrigger>();
        // The handlers hold Refs and test them when they fire, so a press that arrives after the
        // component is gone does nothing.
        auto b = engine::Ref<BalaoInfo>(&balao);
        auto cb = engine::Ref<BotoesCompra>(&compra);
        gatilho.onPress.Add([b] {
            if (auto* s = b.get()) s->Abre();
        });
        gatilho.onRelease.Add([b] {
            if (auto* s = b.get()) s->Fecha();
        });
        // Stock is read at the click, not when the button is built. At zero or below the click
        // ends with the video request, or with nothing when no video service is set, and never
        // reaches Seleciona.
        gatilho.onClick.Add([cb] {
            auto* s = cb.get();
            if (!s) return;
            // Out of stock: the booster video, where the game's ad screens offer one.
            if (s->qtdAtual <= 0) {
                if (ServicosDoGP::videoBooster) ServicosDoGP::videoBooster(*s);
                return;
            }
            s->Seleciona();
        });
    }
}

// Builds one mission block around `origem` and returns references to its parts, so that the start,
// pause and results screens share one layout. It uses depths from `depth` to `depth + 2`; whatever
// must lie over the block needs a higher one.
ControlaMissaoGP::Bloco Bloco(Transform& t, Vector3 origem, int depth) {
    ControlaMissaoGP::Bloco b;
    b.imagem = &Imagem(t, "ImagemMissao", "Missoes/Missao-1", origem + Vector3(-510, 0, 0), 120, 120, depth,
                       Color::white);
    b.icone = &Imagem(t, "IconeMissao", "icone_missao", origem + Vector3(-380, -30, 0), 100, 100, depth + 1,
                      Color::white);
    // From the icon's right edge to the coin: a long name in some languages shrinks to its place there.
    b.nome = &Texto(t, "NomeMissao", origem + Vector3(-330, 35, 0), depth, 32);
    b.nome->setPivot(ui::Pivot::Left);
    // The name runs from x -330 to 100, five short of the coin's left edge (130 less half of 50).
    // Moving the prizes or widening the name uses up that gap.
    b.nome->setSize(430, 46);
    b.nome->setOverflow(ui::Overflow::ShrinkContent);
    b.barra = &Barra(t, "BarraMissao", origem + Vector3(-290, -30, 0), 442, 30, depth, kBarraMissao);
    b.qtd = &Texto(t, "QtdMissao", origem + Vector3(260, -30, 0), depth + 2, 32);
    Premios(t, origem + Vector3(130, 35, 0), depth, b.ouro, b.gemas, b.drone);
    return b;
}

// Fills the mission controller screen by screen. Each screen is optional, and the fields of one
// that is absent keep their defaults.
void Missoes(ControlaGUIGP& c, ControlaMissaoGP& m, GameObject& gui) {
    if (auto* bloco = c.missao.get()) m.inicial = Bloco(bloco->transform(), {}, kInicial + 2);
    if (auto* pausa = c.missaoPrincipal.get()) {
        m.pause = Bloco(pausa->transform(), {0, 20, 0}, 3);
        m.completoPause = &Imagem(pausa->transform(), "CompletoPause", "selo_missao", {500, 120, 0}, 110, 110,
                                  5, kCheck, false)
                               .gameObject();
    }
    if (auto* final = c.finalMissao.get()) {
        auto& t = final->transform();
        // Top to bottom, the block lies at y 160, the collected icon at 0 and the completion seal
        // at -220.
        m.final = Bloco(t, {0, 160, 0}, kFinal + 2);
        m.iconeMissaoColetado = &Imagem(t, "IconeMissaoColetado", "icone_missao", {-200, 0, 0}, 110, 110,
                                        kFinal + 2, Color::white)
                                     .gameObject();
        m.missaoCompleta =
            &Imagem(t, "MissaoCompleta", "selo_missao", {0, -220, 0}, 520, 110, kFinal + 3, kCheck, false)
                 .gameObject();
        Localizado(m.missaoCompleta->transform(), "Rotulo", {}, kFinal + 4, 44, "missao", kTextoEscuro);
        m.completo = &Imagem(t, "Completo", "selo_check", {420, -220, 0}, 160, 160, kFinal + 5, kCheck, false)
                          .gameObject();
        // The particles share the check's position, so the burst comes out of the check and not
        // out of the seal, which ends at x 260.
        m.missaoParticula = &No(t, "MissaoParticula", {420, -220, 0}).AddComponent<engine::ParticleSystem>();
    }
    // The sound hangs on the interface root rather than on a mission block, so it exists whichever
    // screens are present and does not go silent with one of them.
    auto& som = No(gui.transform(), "Som-Missao").AddComponent<engine::AudioSource>();
    som.setClip("Missao");
    som.setPlayOnAwake(false);
    m.somMissao = &som;
    // The banner's own labels, laid out with the banners.
    if (auto* cima = c.alertaMss.get()) {
        // Found by name: renaming the object where the banner is laid out would leave this field
        // unset, with no error here.
        if (auto* n = cima->transform().Find("NomeMissaoAlerta"))
            m.nomeMissaoAlerta = n->gameObject().GetComponent<ui::Label>();
        if (auto* i = cima->transform().Find("ImagemMissaoAlerta"))
            m.imagemMissaoAlerta = i->gameObject().GetComponent<ui::Sprite>();
    }
}

// Three slot rows of an achievement panel, 1160 wide, from y `topo` down.
void Achievs(Transform& pai, float topo, int depth) {
    // Rows are placed relative to this node, so `topo` alone moves the whole panel.
    auto& painel = No(pai, "Achievs", {0, topo, 0});
    auto& a = painel.AddComponent<ControlaAchievsGUIGP>();
    // The background belongs to the parent panel and must already be there under this name;
    // otherwise the field stays unset.
    if (auto* f = pai.Find("Fundo")) a.fundo = &f->gameObject();
    for (int s = 0; s < 3; ++s) {
        auto& slot = a.slots[static_cast<size_t>(s)];
        const std::string n = std::to_string(s + 1);
        // Rows are 88 high and 95 apart, a gap of 7: with `topo` at -345 their centres fall at
        // -345, -440 and -535.
        auto& fundo = Imagem(painel.transform(), "FundoAchiev" + n, "painel_achiev", {0, -95.0f * s, 0}, 1160,
                             88, depth, a.corAtivo);
        slot.fundoAchiev = &fundo;
        auto& t = fundo.transform();
        slot.icone = &Imagem(t, "Icone" + n, "icone_achiev", {-530, 0, 0}, 70, 70, depth + 1, kOuro);
        // The details live in one block and the waiting lock in another, so a slot can change
        // state by switching two objects. Icon and check hang on the row itself and are untouched
        // by that switch.
        auto& ativo = No(t, "BlocoAtivo" + n);
        slot.blocoAtivo = &ativo;
        auto& at = ativo.transform();
        slot.nome = &Texto(at, "Nome" + n, {-250, 22, 0}, depth + 1, 28);
        slot.explicacao = &Texto(at, "Explicacao" + n, {-250, -22, 0}, depth + 1, 20);
        // Track and controller use the same width constant, so a full bar ends where its track
        // does. The temporary name lives until the call returns.
        slot.barra = &Barra(at, ("Barra" + n).c_str(), {-50, 18, 0}, ControlaAchievsGUIGP::kLarguraBarra, 22,
                            depth + 1, kBarraMissao);
        slot.coletados = &Texto(at, "Coletados" + n, {250, 18, 0}, depth + 3, 24);
        // The third cell, a drone by default, shows fuel here: `slot.gasol` takes the place of the
        // drone label, with its own icon and no tint.
        Premios(at, {0, -24, 0}, depth + 1, slot.ouro, slot.gemas, slot.gasol, "icone_gasolina",
                Color::white);
        // Same place and size as the icon but one depth higher, so the check covers it.
        slot.check = &Imagem(t, "Check" + n, "selo_check", {-530, 0, 0}, 70, 70, depth + 2, kCheck, false)
                          .gameObject();
        // Built switched off while the active block is on, so a new slot starts in its active
        // look.
        auto& espera = No(t, "BlocoEspera" + n, {}, false);
        slot.blocoEspera = &espera;
        Imagem(espera.transform(), "Relogio", "cadeado_espera", {0, 0, 0}, 60, 60, depth + 1, Color::white);
    }
}

// Needs the results' rivals panel; without it `c.xpFinal` is left unset, which its users must
// allow for.
void XP(ControlaGUIGP& c) {
    auto* rivais = c.finalRivais.get();
    if (!rivais) return;
    auto& go = No(rivais->transform(), "XP", {0, -300, 0});
    auto& xp = go.AddComponent<ControlaXPGP>();
    Imagem(go.transform(), "Estrela", "estrela_nivel", {-380, 0, 0}, 110, 110, kFinal + 2, kOuro);
    // The level number shares the star's centre and lies one depth above it, so it reads as
    // written on the star.
    xp.nivelTexto = &Texto(go.transform(), "Nivel", {-380, 0, 0}, kFinal + 3, 44, "0", kTextoEscuro);
    xp.nivelTexto->effect = ui::LabelEffect::None;
    // The star ends at x -325 and the track begins at -296, which leaves 29 between them.
    xp.barra = &Barra(go.transform(), "BarraXP", {-290, 0, 0}, ControlaXPGP::kLarguraBarra, 36, kFinal + 2,
                      kBotaoSecundario);
    xp.painel = &go.transform();
    auto& som = No(go.transform(), "Som-Explosao").AddComponent<engine::AudioSource>();
    som.setClip("Explosao");
    som.setPlayOnAwake(false);
    xp.explosao = &som;
    // Hands the bar to the interface controller, which has no other link to it from here.
    c.xpFinal = &xp;
}

}  // namespace

// Hangs panels on objects already stored in `c`, so the screens must be laid out first.
void MontaPaineis(ControlaGUIGP& c, GameObject& gui) {
    Boosters(c);
    // The mission controller is looked up, not added: it must be on the interface root by now, or
    // no mission block is built.
    if (auto* m = gui.GetComponent<ControlaMissaoGP>()) Missoes(c, *m, gui);
    if (auto* pausa = c.achievsContainer.get()) Achievs(pausa->transform(), -345, 2);
    // From 95 the rows fall at 95, 0 and -95, centred on the tutorial container. The depth starts
    // from the start screen's base, unlike the pause panel's low one.
    if (auto* tutorial = c.achievsTutorial.get()) Achievs(tutorial->transform(), 95, kInicial + 2);
    XP(c);
}

}  // namespace game::gameplay::widgets
