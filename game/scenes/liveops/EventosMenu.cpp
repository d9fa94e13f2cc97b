// The monthly events on the menu: the event button, the event screen, its two dialog bodies and the prize
// scene. Thresholds, colours and layout are reasoned in the README beside this file ("Events").

#include "game/scenes/liveops/EventosMenu.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "game/liveops/ControlaPremioEvento.h"
#include "game/liveops/ControlaTelaEventos.h"
#include "game/liveops/ControlaTelaInfoEventos.h"
#include "game/liveops/ControlaTelaSemTickets.h"
#include "game/liveops/GiraBausEvento.h"
#include "game/liveops/JogarEvento.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"

namespace game {

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace game::menu;

// Builds the widget trees for the monthly events and wires them to the components that run them,
// without holding event logic itself. BuildEventosMenu makes the home button, the two dialog
// bodies and the prize scene once, while the event screen is only registered as a builder and made
// when its prompt is opened. Each builder creates a node, adds its controller and stores the child
// widgets in the controller's Ref fields. Taps travel the other way: handlers capture a Ref to the
// controller and call one method on it, doing nothing when the Ref yields null.
constexpr int kBotao = 2;
// kTela and kPremio are panel depths, handed to setDepth. kBotao and kQuadro are the depths given
// to single widgets, so the two pairs are not interchangeable.
constexpr int kTela = 60;     // the event screen, in the dialog stack
constexpr int kQuadro = 105;  // bodies inside the dialog frame
constexpr int kPremio = 6;    // the prize scene: a panel over the menu

// Used only to register sprite sizes. The same names are written out again where the figures are
// made, so renaming a sprite means changing both places.
constexpr const char* kIcones[] = {"EVENTOS-DODGE", "EVENTOS-RUSH", "EVENTOS-BULLET", "EVENTOS-FREESTYLE",
                                   "EVENTOS-HEAVY"};

// One colour per mode and a darker partner the button's tween swings to.
void Cores(JogarEvento& j) {
    j.corDodge = Color(0.20f, 0.78f, 0.45f, 1.0f);
    j.corDodgeDegrade = Color(0.10f, 0.50f, 0.28f, 1.0f);
    j.corFreestyle = Color(0.62f, 0.40f, 0.95f, 1.0f);
    j.corFreestyleDegrade = Color(0.38f, 0.22f, 0.66f, 1.0f);
    j.corRush = Color(0.98f, 0.42f, 0.18f, 1.0f);
    j.corRushDegrade = Color(0.70f, 0.22f, 0.08f, 1.0f);
    j.corBullet = Color(0.95f, 0.22f, 0.30f, 1.0f);
    j.corBulletDegrade = Color(0.62f, 0.10f, 0.16f, 1.0f);
    j.corHeavy = Color(0.28f, 0.55f, 0.95f, 1.0f);
    j.corHeavyDegrade = Color(0.14f, 0.32f, 0.66f, 1.0f);
}

// This name hides the widget helper of the same name from game::menu, which is why the helper is
// called as menu::Botao throughout these functions.
JogarEvento& Botao(Transform& inicio) {
    // Under Play: the gang badge holds the middle of the home above the chests.
    auto& go = No(inicio, "Evento", {0, -820, 0});
    auto& jogar = go.AddComponent<JogarEvento>();
    Cores(jogar);
    // Only JogarEvento receives the score thresholds here. The info body and the event screen get
    // empty labels for theirs, so new numbers must not be typed into those layouts.
    jogar.varskPequeno = kVarskPequeno;
    jogar.varskMedio = kVarskMedio;
    jogar.varskGrande = kVarskGrande;
    // The button stays hidden until the calendar check has picked the event.
    auto& evento = No(go.transform(), "Botao", {}, false);
    jogar.evento = &evento;
    auto& face = menu::Botao(evento.transform(), "Face", "botao_evento", {}, 560, 150, kBotao,
                             [j = Ref<JogarEvento>(&jogar)] {
                                 if (auto* s = j.get()) s->Clique();
                             });
    // Tapping is switched off separately from the hidden node: showing the button does not by
    // itself make it tappable, the tap area has to be enabled too.
    jogar.col = face.gameObject().GetComponent<engine::ui::TapArea>();
    jogar.col->setEnabled(false);
    auto& tween = face.gameObject().AddComponent<engine::ui::TweenColor>();
    // Only the rhythm is fixed here: 1.2 seconds a swing, back and forth without end. The two end
    // colours depend on the mode and are among those Cores stored in the component.
    tween.duration = 1.2f;
    tween.style = engine::ui::TweenStyle::PingPong;
    jogar.tween = &tween;
    auto& f = face.transform();
    // The five mode icons and Icone3D are all placed at x -200 with the same size and depth, so
    // two shown together would cover each other.
    const auto icone = [&](const char* nome, const char* sprite) {
        return &Figura(f, nome, sprite, {-200, 0, 0}, 120, 120, kBotao + 1, false).gameObject();
    };
    jogar.iconeDodge = icone("IconeDodge", "EVENTOS-DODGE");
    jogar.iconeFreestyle = icone("IconeFreestyle", "EVENTOS-FREESTYLE");
    jogar.iconeRush = icone("IconeRush", "EVENTOS-RUSH");
    jogar.iconeHeavy = icone("IconeHeavy", "EVENTOS-HEAVY");
    jogar.iconeBullet = icone("IconeBullet", "EVENTOS-BULLET");
    jogar.icone3D = &Figura(f, "Icone3D", "bau_evento", {-200, 0, 0}, 120, 120, kBotao + 1).gameObject();
    Localizado(f, "Titulo", {60, 30, 0}, kBotao + 1, kFonteTexto, "evento");
    auto& conta = Texto(f, "ComecaEm", {60, -30, 0}, kBotao + 1, kFontePequena, {}, false);
    jogar.comecaEm = &conta;
    // The component gets the empty holder and not the arrow, so moving the holder carries the
    // arrow along and leaves the arrow's own position at zero.
    jogar.setasJogar = &No(f, "Setas", {330, 0, 0}).transform();
    Figura(*jogar.setasJogar, "Seta", "seta", {}, 60, 60, kBotao + 1);
    return jogar;
}

// The body is parented to the dialog frame's collection and starts inactive, so it takes up
// nothing on screen until it is switched on. BuildEventosMenu drops the returned reference; the
// node lives on in the hierarchy.
ControlaTelaSemTickets& SemTickets(Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "SemTickets", {}, false);
    auto& corpo = go.AddComponent<ControlaTelaSemTickets>();
    Figura(go.transform(), "Icone", "icone_ticket", {0, 200, 0}, 180, 180, kQuadro);
    auto& t = Paragrafo(go.transform(), "Texto", {0, -40, 0}, kQuadro, 1100);
    // The text comes from a language key and not from a literal, so it follows the chosen
    // language. The paragraph is given a width of 1100 to wrap in.
    t.gameObject().AddComponent<engine::ui::Localize>().setKey("semTicketsTexto");
    return corpo;
}

// Lays out one row per prize tier and leaves the amounts blank: every number label is handed to
// ControlaTelaInfoEventos through its Ref fields.
ControlaTelaInfoEventos& Info(Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "InfoEventos", {}, false);
    auto& info = go.AddComponent<ControlaTelaInfoEventos>();
    auto& t = go.transform();
    auto& explica = Paragrafo(t, "Texto", {0, 560, 0}, kQuadro, 1100);
    explica.gameObject().AddComponent<engine::ui::Localize>().setKey("explicaPremios");
    // The last four members point at the controller's Ref fields, so the loop can fill a different
    // set of labels for each row. Each needs its own star in the shared declaration.
    struct Linha {
        const char* nome;
        const char* sprite;
        float y;
        Ref<engine::ui::Label>*varsk, *drone, *ouro, *gemas;
    };
    // The initialisers follow the member order, with the drone before the gold, although the row
    // places the gold first. All four have the same type, so a swapped pair would compile and show
    // amounts beside the wrong icons.
    const Linha linhas[] = {
        {"Pequeno", "bau_evento_pequeno", 250, &info.varskPequenoTexto, &info.dronePequeno, &info.ouroPequeno,
         &info.gemasPequeno},
        {"Medio", "bau_evento_medio", -50, &info.varskMedioTexto, &info.droneMedio, &info.ouroMedio,
         &info.gemasMedio},
        {"Grande", "bau_evento_grande", -350, &info.varskGrandeTexto, &info.droneGrande, &info.ouroGrande,
         &info.gemasGrande},
    };
    // The row node carries the height and its children use offsets from it. For Medio at -50, the
    // points label at 55 ends up at 5 and the gold label at -50 ends up at -100. Moving a row
    // therefore takes one number.
    for (const Linha& l : linhas) {
        auto& linha = No(t, l.nome, {0, l.y, 0});
        auto& lt = linha.transform();
        Figura(lt, "Bau", l.sprite, {-470, 0, 0}, 180, 150, kQuadro);
        Figura(lt, "IconePontos", "icone_pontos", {-300, 55, 0}, 50, 50, kQuadro);
        *l.varsk = &Texto(lt, "Varsk", {-170, 55, 0}, kQuadro, kFonteBotao);
        Figura(lt, "IconeOuro", "icone_ouro", {-300, -50, 0}, 56, 56, kQuadro);
        *l.ouro = &Texto(lt, "Ouro", {-180, -50, 0}, kQuadro, kFonteTexto);
        Figura(lt, "IconeGema", "icone_gema", {40, -50, 0}, 56, 56, kQuadro);
        *l.gemas = &Texto(lt, "Gemas", {130, -50, 0}, kQuadro, kFonteTexto);
        Figura(lt, "IconeDrone", "icone_drone", {290, -50, 0}, 56, 56, kQuadro);
        *l.drone = &Texto(lt, "Drone", {380, -50, 0}, kQuadro, kFonteTexto);
    }
    return info;
}

engine::ParticleSystem& Particula(Transform& pai, const char* nome) {
    auto& p = No(pai, nome).AddComponent<engine::ParticleSystem>();
    // Without this the burst could start as soon as its scene is activated, instead of when the
    // controller plays it. With looping off as well, it ends by itself.
    p.main().playOnAwake = false;
    p.main().loop = false;
    return p;
}

// The whole scene hangs from one inactive root, which is returned so that the caller can reach it
// while it is hidden.
engine::GameObject& PremioEvento(Transform& menu) {
    auto& go = No(menu, "PremioEvento", {}, false);
    go.AddComponent<engine::ui::Panel>().setDepth(kPremio);
    auto& premio = go.AddComponent<ControlaPremioEvento>();
    auto& t = go.transform();
    premio.tween = &VeuEFade(go, 0.8f);
    premio.fundo = &Figura(t, "Fundo", "lente_evento_topo", {0, 820, 0}, 1300, 220, 1);
    premio.icone1 = &Figura(t, "Icone", "EVENTOS-BULLET", {-470, 820, 0}, 150, 150, 2);
    premio.titulo = &Texto(t, "Titulo", {80, 820, 0}, 2, kFonteTitulo);
    premio.fundoIcones = &Figura(t, "FundoIcones", "lente_evento_faixa", {0, -20, 0}, 1300, 520, 1);

    auto& dunveld = No(t, "BlocoDunveld", {0, 600, 0});
    premio.blocoDunveld = &dunveld.transform();
    Localizado(dunveld.transform(), "Rotulo", {0, 40, 0}, 2, kFonteTexto, "pontuacaoEvento");
    premio.varskAcumulado = &Texto(dunveld.transform(), "Varsk", {0, -40, 0}, 2, kFonteGrande);
    auto& finalizado = No(t, "BlocoFinalizado", {0, 440, 0});
    premio.blocoFinalizado = &finalizado.transform();
    Localizado(finalizado.transform(), "Rotulo", {}, 2, kFonteTexto, "eventoFinalizado");

    // The three tiers' chests, each with its door and lock; a tap opens the one shown.
    struct Tier {
        const char* nome;
        const char* sprite;
        float largura;
        Ref<engine::GameObject>* objeto;
        // As in the info rows, these point at the controller's fields. The tier object is what
        // gets shown or hidden, while chest, door and lock are separate transforms that can be
        // animated on their own.
        Ref<Transform>*bau, *porta, *fechadura;
    };
    // Widths grow with the tier, and the loop derives the other chest measures from them. A new
    // tier size needs only its width changed.
    const Tier tiers[] = {
        {"BauPequeno", "bau_evento_pequeno", 320, &premio.bauPequeno, &premio.bauPeq, &premio.portaPeq,
         &premio.fechaduraPeq},
        {"BauMedio", "bau_evento_medio", 380, &premio.bauMedio, &premio.bauMed, &premio.portaMed,
         &premio.fechaduraMed},
        {"BauGrande", "bau_evento_grande", 440, &premio.bauGrande, &premio.bauGra, &premio.portaGra,
         &premio.fechaduraGra},
    };
    // One shadow serves all three chests, since they share a position. Its depth of 2 keeps it
    // below the chest at 3, the door at 4 and the lock at 5.
    premio.sombra = &Figura(t, "Sombra", "lente_sombra", {0, -230, 0}, 460, 80, 2).transform();
    // For the small chest, width 320 gives a height of 256, a door 336 wide and 80 high, and a
    // door offset of 144. The large one, at 440, gives 352, 462 by 110, and 198. The lock stays 70
    // by 70 in every tier.
    for (const Tier& tier : tiers) {
        auto& obj = No(t, tier.nome, {0, 0, 0}, false);
        *tier.objeto = &obj;
        // The door and the lock are children of the chest button, so moving, turning or scaling
        // the chest takes them with it.
        auto& caixa = menu::Botao(obj.transform(), "Bau", tier.sprite, {}, tier.largura, tier.largura * 0.8f,
                                  3, [p = Ref<ControlaPremioEvento>(&premio)] {
                                      if (auto* s = p.get()) s->AbreBau();
                                  });
        *tier.bau = &caixa.transform();
        *tier.porta = &Figura(caixa.transform(), "Porta", "bau_tampa", {0, tier.largura * 0.45f, 0},
                              tier.largura * 1.05f, tier.largura * 0.25f, 4)
                           .transform();
        *tier.fechadura =
            &Figura(caixa.transform(), "Fechadura", "cadeado_evento", {0, 0, 0}, 70, 70, 5).transform();
    }
    // Shared by the three prizes and the collect button, so tapping any of them leads to the same
    // PegaPremio call.
    const auto coleta = [p = Ref<ControlaPremioEvento>(&premio)] {
        if (auto* s = p.get()) s->PegaPremio();
    };
    auto& premios = No(t, "Premios", {0, -600, 0});
    const auto item = [&](const char* nome, const char* sprite, Ref<Transform>& destino,
                          Ref<engine::ui::Label>& texto) {
        auto& b = menu::Botao(premios.transform(), nome, sprite, {0, 40, -2600}, 160, 160, 6, coleta);
        // At zero scale the prize is active but cannot be seen, so it can grow out of the chest
        // without being switched on first. Its amount label is a child and grows with it.
        b.transform().setLocalScale(Vector3::zero);
        destino = &b.transform();
        texto = &Texto(b.transform(), "Texto", {0, -120, 0}, 7, kFonteBotao);
        return b.gameObject().GetComponent<engine::ui::TapArea>();
    };
    // Only the first prize's tap area is kept; the areas returned for the other two are dropped.
    // Enabling or disabling colPremio therefore affects the first prize alone.
    premio.colPremio = item("Premio1", "icone_ouro", premio.premio1, premio.ouroTexto);
    item("Premio2", "icone_gema", premio.premio2, premio.gemasTexto);
    item("Premio3", "icone_drone", premio.premio3, premio.droneTexto);
    premio.colPremio->setEnabled(false);
    // Aliases, not new icons: iconeOuro and premio1 are the same transform, as are iconeGema and
    // premio2. A tween on one name moves the other, so both must not be animated at once.
    premio.iconeOuro = premio.premio1;
    premio.iconeGema = premio.premio2;
    // Waits at x 1400, right of the layout; being 520 wide, its left edge is at 1140. The
    // controller gets its transform to bring it in.
    auto& botao = menu::Botao(t, "BotaoColeta", "botao", {1400, -880, 0}, 520, 150, 3, coleta, false);
    Localizado(botao.transform(), "Rotulo", {}, 4, kFonteBotao, "recolher");
    premio.botaoColeta = &botao.transform();
    premio.particula = &Particula(t, "Particula");
    auto& luz = No(t, "Luz").AddComponent<engine::Light>();
    // The light is kept off until the controller enables it, so it does not shine as soon as the
    // scene is shown.
    luz.setEnabled(false);
    premio.luz = &luz;
    premio.woosh = &Som(go, "woosh");
    premio.explosao = &Som(go, "explosao");
    return go;
}

// The event screen, made anew at every opening.
void TelaEvento(engine::GameObject& root) {
    // Added before the widgets because their handlers capture a Ref to it. All the controller's
    // fields are filled by the time this builder returns.
    auto& tela = root.AddComponent<ControlaTelaEventos>();
    auto& fade = TweenParado<engine::ui::TweenAlpha>(root);
    root.AddComponent<engine::ui::Panel>().setDepth(kTela);
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.3f;
    tela.tween = &fade;
    // Slides in once it has faded in (not when the fade plays back on the close).
    fade.onFinished.Add([t = Ref<ControlaTelaEventos>(&tela)] {
        if (auto* s = t.get(); s && !s->IsClosing()) s->Inicia();
    });
    // Texture paths for the large picture, in the same mode order as kIcones. Cores and the home
    // button's icons use another order, so these lists should not be matched by position with
    // those.
    tela.texturas = {"Eventos/Dodge", "Eventos/Rush", "Eventos/Bullet", "Eventos/Freestyle", "Eventos/Heavy"};
    // Starts at x 1400 with a width of 1340, so its left edge is at 730 before it slides in.
    // Everything visible on the screen is a child of it and slides along.
    auto& container = Figura(root.transform(), "Container", "painel_evento", {1400, -40, 0}, 1340, 1820, 0);
    tela.container = &container.transform();
    // The same transform as container, held in a second field, so both names must keep pointing at
    // the panel that slides.
    tela.m_objectToAnimate = &container.transform();
    auto& c = container.transform();
    tela.fundo = &Figura(c, "Fundo", "lente_evento_topo", {0, 790, 0}, 1340, 240, 1);
    tela.icone1 = &Figura(c, "Icone", "EVENTOS-DODGE", {-500, 790, 0}, 150, 150, 2);
    tela.titulo = &Texto(c, "Titulo", {40, 790, 0}, 2, kFonteTitulo);
    auto& fechar = menu::Botao(c, "Fechar", "botao_fechar", {590, 860, 0}, 110, 110, 3,
                               [t = Ref<ControlaTelaEventos>(&tela)] {
                                   if (auto* s = t.get()) s->Fecha();
                               });
    // The close button's tap area is kept apart from Play's, which is stored in col, so each can
    // be blocked without the other.
    tela.colFechar = fechar.gameObject().GetComponent<engine::ui::TapArea>();
    menu::Botao(c, "Info", "botao_info", {470, 640, 0}, 90, 90, 3, [t = Ref<ControlaTelaEventos>(&tela)] {
        if (auto* s = t.get()) s->AbreInfo();
    });
    auto& imagem = Imagem(c, "Imagem", {0, 470, 0}, 1160, 330, 1);
    tela.imagem = &imagem;
    auto& explicacao = No(c, "Explicacao", {0, 200, 0});
    tela.explicacao = &explicacao;
    // Below the picture, clear of its frame even on two lines.
    tela.texto = &Paragrafo(explicacao.transform(), "Texto", {0, 0, 0}, 2, 1160);

    // The three thresholds with their spinning chests.
    tela.fundoIcones = &Figura(c, "FundoIcones", "lente_evento_faixa", {0, -110, 0}, 1260, 300, 1);
    // The delays of 0, 0.2 and 0.4 seconds stagger the chests, so they do not turn in step.
    const struct {
        const char* nome;
        const char* sprite;
        float x, atraso;
        Ref<engine::ui::Label>* texto;
    } limites[] = {{"Pequeno", "bau_evento_pequeno", -400, 0.0f, &tela.varskPequenoTexto},
                   {"Medio", "bau_evento_medio", 0, 0.2f, &tela.varskMedioTexto},
                   {"Grande", "bau_evento_grande", 400, 0.4f, &tela.varskGrandeTexto}};
    for (const auto& l : limites) {
        // The spin component sits on the picture itself. The threshold label is made as its
        // sibling under the container, not as its child, because a child would turn with the
        // chest.
        auto& bau = Figura(c, l.nome, l.sprite, {l.x, -80, 0}, 170, 140, 2);
        bau.gameObject().AddComponent<GiraBausEvento>().delay = l.atraso;
        *l.texto = &Texto(c, (std::string("Varsk") + l.nome).c_str(), {l.x, -200, 0}, 2, kFonteTexto);
    }

    // The score so far and the tier it reached.
    Localizado(c, "RotuloAcumulado", {-250, -330, 0}, 2, kFonteTexto, "pontuacaoEvento");
    tela.varskAcumulado = &Texto(c, "Acumulado", {150, -330, 0}, 2, kFonteTitulo);
    // The three tier pictures share the position (420, -330), beside the score. They are
    // alternatives, so at most one should be active.
    tela.bauPequeno =
        &Figura(c, "TierPequeno", "bau_evento_pequeno", {420, -330, 0}, 110, 90, 2, false).gameObject();
    tela.bauMedio =
        &Figura(c, "TierMedio", "bau_evento_medio", {420, -330, 0}, 110, 90, 2, false).gameObject();
    tela.bauGrande =
        &Figura(c, "TierGrande", "bau_evento_grande", {420, -330, 0}, 110, 90, 2, false).gameObject();
    tela.terminaEm = &Texto(c, "TerminaEm", {0, -480, 0}, 2, kFonteTexto);

    auto& tickets = menu::Botao(
        c, "Tickets", "botao_secundario", {-400, -700, 0}, 300, 150, 2,
        [t = Ref<ControlaTelaEventos>(&tela)] {
            if (auto* s = t.get()) s->AbreSemTickets();
        },
        false);
    // The controller holds the whole button object, so hiding it also hides the ticket icon and
    // the count, which are its children.
    tela.botaoTickets = &tickets.gameObject();
    Figura(tickets.transform(), "Icone", "icone_ticket", {-70, 0, 0}, 90, 90, 3);
    tela.qtdTicketsTexto = &Texto(tickets.transform(), "Qtd", {55, 0, 0}, 3, kFonteBotao);
    // Parented to the container and not to the ticket button, so hiding the button leaves this
    // line showing. That is why it has its own field.
    auto& pegue = Texto(c, "PegueMais", {-400, -820, 0}, 2, kFontePequena, {}, false);
    pegue.gameObject().AddComponent<engine::ui::Localize>().setKey("pegueMais");
    tela.pegueMais = &pegue.gameObject();
    auto& jogar = menu::Botao(
        c, "Jogar", "botao_jogar", {170, -700, 0}, 600, 170, 2,
        [t = Ref<ControlaTelaEventos>(&tela)] {
            if (auto* s = t.get()) s->Joga();
        },
        false);
    Localizado(jogar.transform(), "Rotulo", {}, 3, kFonteBotao, "jogar");
    tela.botaoJogar = &jogar.gameObject();
    tela.col = jogar.gameObject().GetComponent<engine::ui::TapArea>();
    // The sound is on the root, outside the sliding container.
    tela.som = &Som(root, "evento_jogar");

    // The prize panel stands where Play is.
    auto& premio = menu::Botao(
        c, "Premio", "painel_premio", {0, -650, 0}, 1000, 260, 2,
        [t = Ref<ControlaTelaEventos>(&tela)] {
            if (auto* s = t.get()) s->AbreBau();
        },
        false);
    // Centred at x 0 and 1000 wide, the panel spans -500 to 500. Play spans -130 to 470 and the
    // ticket button -550 to -250 at nearly the same height, so the panel has to replace them, not
    // join them.
    tela.premio = &premio.gameObject();
    // Icone3D and Icone2D occupy the same spot at the same depth, as two looks of one prize, so
    // the controller must show one at a time.
    tela.icone3D =
        &Figura(premio.transform(), "Icone3D", "bau_evento", {-330, 0, 0}, 170, 140, 3).gameObject();
    tela.icone2D = &Figura(premio.transform(), "Icone2D", "bau_evento_2d", {-330, 0, 0}, 170, 140, 3, false)
                        .gameObject();
    Localizado(premio.transform(), "Rotulo", {90, 0, 0}, 3, kFonteBotao, "abrirPremio");
}

}  // namespace

// Call once per menu: each call adds another button, two more bodies and another prize scene. The
// event screen is not among them and needs RegisterEventosPrompts. The result is the prize scene's
// root, still inactive, for the caller to hand on.
engine::GameObject& BuildEventosMenu(Transform& menu, Transform& inicio, Prompt& prompt) {
    // Runs before the builders so that the sizes are known when the first figure with one of these
    // sprites is made. The 150 by 150 is the registered size; figures still pass their own, such
    // as 120 on the home button.
    for (const char* icone : kIcones)
        engine::ui::SpriteSizes::Register("", icone, {150, 150});
    Botao(inicio);
    SemTickets(prompt);
    Info(prompt);
    return PremioEvento(menu);
}

// Has to run before the event prompt is first opened, since the screen exists only as this
// registered builder until then.
void RegisterEventosPrompts() {
    // The key is the prompt folder followed by JogarEvento's prompt name. Both come from shared
    // constants, so the registered path follows if either one changes.
    engine::Resources::Register(std::string(PromptUI::kPasta) + JogarEvento::kPromptEvento, TelaEvento);
}

}  // namespace game
