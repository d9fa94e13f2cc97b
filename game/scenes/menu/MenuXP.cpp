/*
 * Builds the menu's XP bar and the level-up dialog. ConstroiXP makes the bar at once and returns
 * its controller, while Passou is registered as a prompt by RegistraPassouNivel and fills the root
 * object it is given. Both follow one pattern: create the widgets, store pointers to them in the
 * controller's fields, and hang the next step on the end of a tween or on a tap. The callbacks
 * hold a Ref and test it first, so one that fires after its controller is gone does nothing.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "game/runscreens/ControlaXP.h"
#include "game/runscreens/PassouNivel.h"
#include "game/scenes/menu/MenuParts.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/MantemProporcao.h"
#include "game/ui/PromptUI.h"

namespace game::menu {

namespace {

using engine::Ref;
using engine::Transform;
namespace ui = engine::ui;

// Base depth of the bar: the track is drawn here, the fill and the level button one above, the
// level number two above.
constexpr int kProfundidade = 1;
// Over the menu, under the dialogs (the stack from 50, the frame from 100): the prompt stays tappable.
constexpr int kProfundidadeTrava = 45;
// Serves both as the panel's depth and as the base of the dialog's widget depths, which run from
// 60 for the background to 66 for the balloon's label.
constexpr int kProfundidadePrompt = 60;

// XP per level: the intro run's 110,000 XP passes level 1 (above 25,000) without filling the block's bar
// (125,000), and after it a level takes a few runs (data/README.md, "XP"); game/scenes/menu/README.md.
constexpr int32_t kXpNecessario = 25000;
// Level-up rewards (game/scenes/menu/README.md): gold bases of slots 1-3, drone cells of slot 4, gems of 5.
const std::vector<int32_t> kPremioEmOuro{100, 150, 200};
constexpr int32_t kPremioEmDrone = 20;
constexpr int32_t kPremioEmGema = 25;

// The slots of the track, left to right, and the rewards' row below them.
constexpr float kSlotX0 = -440.0f;
// Five steps from -440 give -440, -220, 0, 220 and 440, centred on the dialog. Both rows use the
// same formula, so each reward stands under its star.
constexpr float kSlotPasso = 220.0f;

// Fills the prompt's root with the level-up dialog. The controller is added first because the
// callbacks and the widget assignments below need it; nothing plays here, since the tweens,
// particles and sounds are created stopped.
void Passou(engine::GameObject& root) {
    auto& dialogo = root.AddComponent<PassouNivel>();
    auto& painel = root.AddComponent<ui::Panel>();
    painel.setDepth(kProfundidadePrompt);
    auto& alpha = TweenParado<ui::TweenAlpha>(root);
    alpha.from = 0.0f;
    alpha.to = 1.0f;
    alpha.duration = 0.3f;
    dialogo.tweenAlpha = &alpha;
    // Opening ends with the fade: then the bar and the rewards slide in.
    alpha.onFinished.Add([d = Ref<PassouNivel>(&dialogo), a = Ref<ui::TweenAlpha>(&alpha)] {
        // The direction test lets through only a fade that ended going forward. Without it, a fade
        // played backwards to its end would start the dialog again.
        if (auto* p = d.get(); p && a && a->isForward()) p->Inicia();
    });
    dialogo.premioEmOuro = kPremioEmOuro;
    dialogo.premioEmDrone = kPremioEmDrone;
    dialogo.premioEmGema = kPremioEmGema;

    auto& t = root.transform();
    Figura(t, "Fundo", "painel", {0, 0, 0}, 1340, 1240, kProfundidadePrompt);
    // The title and the other widgets take depths above the background's, so the panel never
    // covers its own content.
    dialogo.titulo = &Texto(t, "Titulo", {0, 520, 0}, kProfundidadePrompt + 2, kFonteTitulo);
    auto& fechar = Botao(t, "Fechar", "botao_fechar", {600, 560, 0}, 110, 110, kProfundidadePrompt + 3,
                         [d = Ref<PassouNivel>(&dialogo)] {
                             if (auto* p = d.get()) p->FechaTela();
                         });
    dialogo.botaoFechar = &fechar.gameObject();

    // The track: five levels, the XP bar under them, and the level before the block on the left.
    auto& barra = No(t, "Barra", {0, 200, 0});
    dialogo.barra = &barra.transform();
    auto& b = barra.transform();
    dialogo.nivelInicial =
        &Texto(b, "NivelInicial", {-590, -150, 0}, kProfundidadePrompt + 3, kFonteTexto, "0");
    Figura(b, "Trilho", "barra_trilho_xp", {-495, -150, 0}, float(PassouNivel::kLarguraBarra), 40,
           kProfundidadePrompt + 1)
        .setPivot(ui::Pivot::Left);
    // Starts with no width, on the same left edge as the track (-495). With the pivot on the left,
    // widening it moves only the right end, so it fills from left to right.
    auto& barraXP = Figura(b, "BarraXP", "barra_xp", {-495, -150, 0}, 0, 40, kProfundidadePrompt + 2);
    barraXP.setPivot(ui::Pivot::Left);
    dialogo.barraXP = &barraXP;
    // Its end widths are not set here, unlike those of the icon tweens below, because how far the
    // bar goes depends on the XP at run time. When the width settles, Completa takes over.
    auto& enche = TweenParado<ui::TweenWidth>(barraXP.gameObject());
    dialogo.tween = &enche;
    enche.onFinished.Add([d = Ref<PassouNivel>(&dialogo)] {
        if (auto* p = d.get()) p->Completa();
    });
    for (int i = 0; i < PassouNivel::kSlots; ++i) {
        const float x = kSlotX0 + kSlotPasso * float(i);
        // Object names and shown numbers count from 1 while the arrays count from 0: i = 0 makes
        // Nivel1 at x = -440 and fills entry 0.
        const std::string n = std::to_string(i + 1);
        auto& slot = No(b, ("Nivel" + n).c_str(), {x, 0, 0});
        auto& icone = Figura(slot.transform(), "Icone", "estrela_nivel", {}, PassouNivel::kIconePequeno,
                             PassouNivel::kIconePequeno, kProfundidadePrompt + 2);
        icone.gameObject().AddComponent<MantemProporcao>();  // square, like the star it draws
        dialogo.iconesXP[size_t(i)] = &icone;
        // Only the width is tweened. The height follows through the MantemProporcao added above,
        // so without that component the star would stretch sideways as it grows.
        auto& larguraIcone = TweenParado<ui::TweenWidth>(icone.gameObject());
        larguraIcone.from = PassouNivel::kIconePequeno;
        larguraIcone.to = PassouNivel::kIconeAtual;
        larguraIcone.duration = 0.3f;
        dialogo.tweenIcones[size_t(i)] = &larguraIcone;
        // The number hangs on this half-scale node, so its font size of 110 shows at about 55
        // units. The controller gets both parts: textosNivel is the scaled node, textosQualNivel
        // the label inside it.
        auto& texto = No(slot.transform(), "Texto", {0, 0, 0});
        texto.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        dialogo.textosNivel[size_t(i)] = &texto.transform();
        // White in a dark outline: the stars under the numbers are as yellow as the default text.
        auto& numero = Texto(texto.transform(), "Numero", {}, kProfundidadePrompt + 3, kFonteGrande, n);
        numero.setColor(engine::Color::white);
        numero.effect = ui::LabelEffect::Outline8;
        numero.effectColor = engine::Color(0.05f, 0.07f, 0.12f, 1.0f);
        numero.effectDistance = {4.0f, 4.0f};
        dialogo.textosQualNivel[size_t(i)] = &numero;
        auto& particula = No(slot.transform(), "Particula").AddComponent<engine::ParticleSystem>();
        particula.main().playOnAwake = false;
        particula.main().loop = false;
        dialogo.distorcoes[size_t(i)] = &particula;
    }

    // The rewards' row.
    auto& premios = No(t, "Premios", {0, -160, 0});
    dialogo.premios = &premios.transform();
    auto& p = premios.transform();
    // Parallel to valores below: entry i of both must describe the same reward, or an amount would
    // appear beside another reward's icon. Gold takes the first three slots, then drone cells,
    // then gems.
    const char* icones[PassouNivel::kSlots] = {"icone_ouro", "icone_ouro", "icone_ouro", "icone_drone",
                                               "icone_gema"};
    // Addresses of the five separately named label fields, so that the loop can fill them by slot
    // number.
    Ref<ui::Label>* valores[PassouNivel::kSlots] = {&dialogo.valorGanhoOuro1, &dialogo.valorGanhoOuro2,
                                                    &dialogo.valorGanhoOuro3, &dialogo.valorGanhoDrone,
                                                    &dialogo.valorGanhoGema};
    for (int i = 0; i < PassouNivel::kSlots; ++i) {
        const float x = kSlotX0 + kSlotPasso * float(i);
        const std::string n = std::to_string(i + 1);
        auto& slot = No(p, ("Premio" + n).c_str(), {x, 0, 0});
        auto& fundo =
            Figura(slot.transform(), "Fundo", "painel_premio", {}, 200, 250, kProfundidadePrompt + 1);
        dialogo.FundosNiveis[size_t(i)] = &fundo.gameObject();
        auto& botao = Figura(slot.transform(), "Botao", "botao_secundario_premio", {0, -60, 0}, 180, 90,
                             kProfundidadePrompt + 2);
        botao.setColor(engine::Color(0.30f, 0.56f, 0.88f, 1.0f));
        dialogo.BotoesRecompensaBasica[size_t(i)] = &botao;
        auto& valor = Texto(botao.transform(), "Valor", {0, 4, 0}, kProfundidadePrompt + 3, kFonteTexto);
        valor.setColor(engine::Color::white);
        *valores[i] = &valor;
        // The same label is reachable in two ways: by slot number here and by reward through the
        // named field that valores points at.
        dialogo.TextosRecompensaBasica[size_t(i)] = &valor;
        auto& icone =
            Figura(slot.transform(), "Icone", icones[i], {0, 50, 0}, 100, 100, kProfundidadePrompt + 2);
        dialogo.iconesPremios[size_t(i)] = &icone.transform();
        // An empty node marking where the balloon belongs for this slot. The row stands at y =
        // -160, so -260 more gives -420 in the dialog, the height at which the balloon itself is
        // created below; for slot 1 the point is (-440, -420).
        dialogo.PremiosPosicaoBalao[size_t(i)] = &No(slot.transform(), "Balao", {0, -260, 0}).transform();
    }

    // The reward balloon: tapped, it pays the level's reward.
    auto& balao = Botao(t, "Balao", "botao_coletar", {0, -420, 0}, 300, 130, kProfundidadePrompt + 5,
                        [d = Ref<PassouNivel>(&dialogo)] {
                            if (auto* s = d.get()) s->ResgataPremio();
                        });
    dialogo.balaoRecompensa = &balao.transform();
    // The tap area was added by Botao, so it is looked up on the button's object instead of being
    // created again.
    dialogo.col = balao.gameObject().GetComponent<ui::TapArea>();
    // Inside the balloon in every language ("COLLECT" ran past its edges).
    auto& coletar =
        Localizado(balao.transform(), "Rotulo", {0, 6, 0}, kProfundidadePrompt + 6, kFonteBotao, "coletar");
    // ShrinkContent needs a box to shrink into: 260 by 100 lies within the 300 by 130 button. It
    // replaces the free resizing that Texto sets, under which the label would follow its text.
    coletar.setSize(260, 100);
    coletar.setOverflow(ui::Overflow::ShrinkContent);
    auto& pulso = TweenParado<ui::TweenScale>(balao.gameObject());
    pulso.from = {1, 1, 1};
    pulso.to = {1.1f, 1.1f, 1.1f};
    pulso.duration = 0.5f;
    dialogo.tweenBalao = &pulso;
    // Drawn above the track and the numbers, and one depth below the balloon.
    dialogo.estrela = &Figura(t, "Estrela", "estrela", {}, 200, 200, kProfundidadePrompt + 4).transform();
    dialogo.preExplosao = &Som(root, "pre_explosao");
    // The second sound gets an object of its own, as the root already carries the source of the
    // first.
    auto& explosao = No(t, "Explosao");
    dialogo.explosao = &Som(explosao, "explosao");
}

}  // namespace

// Builds the bar with its level button and the input lock. The object stays inactive while it is
// being filled and is switched on at the end, so the controller does not run with half its fields
// unset.
ControlaXP& ConstroiXP(Transform& menu) {
    auto& go = No(menu, "XP", {0, 640, 0}, false);
    auto& xp = go.AddComponent<ControlaXP>();
    xp.xpNecessario = kXpNecessario;
    auto& painel = No(go.transform(), "Painel");
    xp.painel = &painel;
    // Centred at -290 and 130 wide, the button ends at -225, 22 units before the track's left edge
    // at -203.
    auto& nivel = Botao(painel.transform(), "Nivel", "selo_nivel", {-290, 0, 0}, 130, 130, kProfundidade + 1,
                        [x = Ref<ControlaXP>(&xp)] {
                            if (auto* s = x.get()) s->AbreXP();
                        });
    xp.nivelTexto = &Texto(nivel.transform(), "Texto", {0, 4, 0}, kProfundidade + 2, kFonteBotao, "0");
    Figura(painel.transform(), "Trilho", "barra_trilho_xp", {-203, 0, 0}, float(ControlaXP::kLarguraBarra),
           44, kProfundidade)
        .setPivot(ui::Pivot::Left);
    auto& barra = Figura(painel.transform(), "Barra", "barra_xp", {-203, 0, 0}, 0, 44, kProfundidade + 1);
    barra.setPivot(ui::Pivot::Left);
    xp.barra = &barra;
    auto& tween = TweenParado<ui::TweenWidth>(barra.gameObject());
    // The end of each fill is handed to Checa, so the controller decides there what follows.
    tween.onFinished.Add([x = Ref<ControlaXP>(&xp)] {
        if (auto* s = x.get()) s->Checa();
    });
    xp.tween = &tween;
    // A child of the menu, not of this object: the lock is centred on the menu rather than shifted
    // up by 640, and it can be shown or hidden apart from the bar. Trava creates it hidden.
    xp.trava = &Trava(menu, "TravaXP", kProfundidadeTrava);
    // Must stay after the assignments above; an earlier activation would wake the controller
    // before its panel, bar, tween and lock are known.
    go.SetActive(true);
    return xp;
}

// Makes the dialog loadable under the prompt folder plus its name. It has to run before that path
// is loaded, and Passou then builds the content.
void RegistraPassouNivel() {
    engine::Resources::Register(std::string(PromptUI::kPasta) + ControlaXP::kPromptPassouNivel, Passou);
}

}  // namespace game::menu
