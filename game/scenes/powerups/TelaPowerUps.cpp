// The power-up shop: its price lists, the home button's badge and the dialog's rows. The lists, the layout
// and the colours are reasoned in README.md beside this file.

#include "game/scenes/powerups/TelaPowerUps.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/WidgetTween.h"
#include "game/powerups/BalaoInfoPowerUps.h"
#include "game/powerups/CompraPowerUp.h"
#include "game/powerups/ControlaTelaPowerUps.h"
#include "game/powerups/PowerUpScreenController.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"
#include "game/ui/PromptUI.h"

namespace game::menu {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace ui = engine::ui;
using Tipo = PowerUpTipo;

// The dialog draws as a panel over the stack's dimming, under the tutorial (from 20) and the dialog frame.
constexpr int kPainel = 10;
// Distance between row centres. Rows are 136 high, so 14 units remain between them; the first
// stands at 470 and the eighth at 470 - 7 * 150 = -580.
constexpr float kLinhaAltura = 150.0f;
constexpr float kPrimeiraLinha = 470.0f;

// What each row shows, in the dialog's order from the top: the vehicle first, as the tutorial points at it.
struct DadosLinha {
    Tipo tipo;
    const char* nome;
    // Localization key of the row's title, while nome is just the name of the row's object.
    const char* chave;
    const char* icone;
    // The balloon this row's info button opens ("1" to "7"); 0: none (the tutorial explains the vehicle).
    int balao;
};
// The order here sets the position on screen; the controller's data is reached through tipo.
// Balloon numbers other than 0 must be unique and lie between 1 and 7, since they index arrays of
// seven after subtracting 1 and also name the balloon objects.
constexpr std::array<DadosLinha, kPowerUps> kLinhas{{
    {Tipo::veiculo, "Veiculo", "powerUpVeiculo", "pu_veiculo", 0},
    {Tipo::hovercraft, "Hovercraft", "powerUpHovercraft", "pu_hovercraft", 1},
    {Tipo::ultra, "Ultra", "powerUpUltra", "pu_ultra", 2},
    {Tipo::tiro, "Tiro", "powerUpTiro", "pu_tiro", 3},
    {Tipo::magneto, "Magneto", "powerUpMagneto", "pu_magneto", 4},
    {Tipo::dobro, "Dobro", "powerUpDobro", "pu_dobro", 5},
    {Tipo::bullet, "Bullet", "powerUpBullet", "pu_bullet", 6},
    {Tipo::vida, "Vida", "powerUpVida", "pu_vida", 7},
}};

const Color kBarraVazia{0.22f, 0.25f, 0.33f, 1};
const Color kFundoLinha{0.16f, 0.21f, 0.36f, 1};

// Gold prices of the next level (README.md): the vehicle and the hovercraft from level 0 (ten entries), the
// others from level 1 (nine).
const std::array<std::vector<int32_t>, kPowerUps> kPrecos{{
    {250, 400, 650, 1000, 1500, 2200, 3200, 4600, 6500, 9000},
    {400, 600, 900, 1300, 1900, 2700, 3800, 5300, 7400, 10000},
    {150, 300, 500, 800, 1200, 1800, 2700, 4000, 6000},
    {100, 200, 350, 600, 1000, 1600, 2500, 3800, 5500},
    {80, 160, 300, 500, 850, 1400, 2200, 3400, 5000},
    {120, 250, 450, 750, 1200, 1900, 2900, 4400, 6500},
    {100, 220, 400, 700, 1100, 1700, 2600, 3900, 5800},
    {90, 180, 330, 550, 900, 1450, 2300, 3500, 5200},
}};

// Builds one row and stores its widgets in the controller's entry for the row's type. A row with a
// balloon also creates that balloon under baloes and records its info button in botoesBalao; the
// caller gives the buttons their balloon list once the rows are done.
void Linha(PowerUpScreenController& dialogo, Transform& container, const DadosLinha& d, int ordem,
           std::array<engine::Ref<BalaoInfoPowerUps>, 7>& botoesBalao, Transform& baloes) {
    auto& l = dialogo.linha(d.tipo);
    const float y = kPrimeiraLinha - float(ordem) * kLinhaAltura;
    auto& fundo = Figura(container, d.nome, "painel_linha", {0, y, 0}, 1260, 136, 2);
    fundo.setColor(kFundoLinha);
    l.fundo = &fundo;
    auto& f = fundo.transform();
    Figura(f, "Icone", d.icone, {-560, 0, 0}, 90, 90, 3);
    Localizado(f, "Nome", {-330, 30, 0}, 3, kFontePequena, d.chave);
    if (d.balao > 0) {
        auto& info = Botao(f, "Info", "botao_secundario_info", {-90, 30, 0}, 56, 56, 3, [] {});
        // Botao wants a handler at once, but the real one needs the component that can be added
        // only after the button exists. So an empty handler is passed, removed here and replaced
        // below.
        info.onClick.Clear();
        Texto(info.transform(), "I", {}, 4, kFontePequena, "i");
        auto& abre = info.gameObject().AddComponent<BalaoInfoPowerUps>();
        // Must match the number in the balloon object's name made below: row number 3 carries
        // \"3\" and opens Balao3.
        abre.qualBalao = std::to_string(d.balao);
        abre.container = &baloes.gameObject();
        info.onClick.Add([b = engine::Ref<BalaoInfoPowerUps>(&abre)] {
            if (auto* s = b.get()) s->Abre();
        });
        botoesBalao[size_t(d.balao - 1)] = &abre;
        // The balloon is not a child of its row, so its height is worked out from the row's: the
        // hovercraft row at 320 gets its balloon at 190. Sharing one parent lets the balloons be
        // shown together with the area that catches taps outside them.
        auto& balao = No(baloes, ("Balao" + std::to_string(d.balao)).c_str(), {-100, y - 130, 0});
        // Starts shrunk to nothing, so switching the shared parent on does not show the seven
        // balloons at once.
        balao.transform().setLocalScale(Vector3::zero);
        Figura(balao.transform(), "Fundo", "balao_aba", {}, 760, 130, 21).setColor(Color(1, 1, 0.85f, 1));
        auto& texto = Paragrafo(balao.transform(), "Texto", {0, 25, 0}, 22, 720, kFontePequena);
        texto.gameObject().AddComponent<ui::Localize>().setKey("balaoPowerUp" + std::to_string(d.balao));
        texto.setColor(Color(0.1f, 0.1f, 0.1f, 1));
    }
    // One bar per level, each 30 wide and 38 apart, which leaves gaps of 8: the first is at -470,
    // the second at -432. They start in the empty colour, and the controller recolours them
    // through l.barras.
    for (int i = 0; i < PowerUpScreenController::kNivelMaximo; ++i) {
        auto& barra = Figura(f, ("Barra" + std::to_string(i + 1)).c_str(), "barra_nivel",
                             {-470.0f + float(i) * 38.0f, -32, 0}, 30, 40, 3);
        barra.setColor(kBarraVazia);
        l.barras[size_t(i)] = &barra;
    }
    l.nivelTexto = &Texto(f, "Nivel", {-10, -32, 0}, 3, kFontePequena);

    // The buy button is a child of the row's background: the tutorial lifts it and gives it back there.
    auto& botao = Botao(f, "Comprar", "botao_compra", {440, 0, 0}, 330, 110, 4, [] {});
    // Same exchange as for the info button: the purchase component must be on the button before a
    // handler can refer to it.
    botao.onClick.Clear();
    auto& compra = botao.gameObject().AddComponent<CompraPowerUp>();
    compra.powerUps = &dialogo;
    compra.tipo = d.tipo;
    botao.onClick.Add([c = engine::Ref<CompraPowerUp>(&compra)] {
        if (auto* s = c.get()) s->Comprar();
    });
    auto& b = botao.transform();
    // Botao already gave the object its sprite and tap area, so both are fetched from there for
    // the controller to change.
    l.botao = b.gameObject().GetComponent<ui::Sprite>();
    l.col = b.gameObject().GetComponent<ui::TapArea>();
    // The coin and the amount share one parent, so the price can be hidden or shown as a whole.
    auto& preco = No(b, "Preco");
    Figura(preco.transform(), "Moeda", "icone_ouro", {-100, 0, 0}, 60, 60, 5);
    l.valorTexto = &Texto(preco.transform(), "Valor", {30, 0, 0}, 5, kFonteBotao);
    l.containerPreco = &preco;
    auto& badge = Figura(b, "Notificacao", "notificacao", {150, 42, 0}, 48, 48, 6, false);
    badge.setColor(Color(0.95f, 0.25f, 0.22f, 1));
    l.notificacao = &badge.gameObject();
    // The star and the padlock stand where the buy button is, but as children of the row: hiding
    // the button does not hide them. Both start hidden.
    l.nivelMaximo = &Figura(f, "Max", "estrela_max", {440, 0, 0}, 90, 90, 5, false).gameObject();
    // Just these two types get a padlock. For the other rows l.cadeado is left untouched, so code
    // that reads it has to allow for a row without one.
    if (d.tipo == Tipo::veiculo || d.tipo == Tipo::hovercraft)
        l.cadeado = &Figura(f, "Cadeado", "cadeado_linha", {440, 0, 0}, 70, 80, 6, false).gameObject();
    // The particles and the sound belong to the buy button, so they move with it when the tutorial
    // lifts it.
    auto& particula = No(b, "Particula").AddComponent<engine::ParticleSystem>();
    particula.main().playOnAwake = false;
    particula.main().loop = false;
    l.particula = &particula;
    l.som = &Som(b.gameObject(), "upgrade");
}

// Builds the shop's content on the prompt's root. The order matters: the balloons' parent must
// exist before the rows, the balloon list can be collected only after the rows have created the
// balloons, and the outside tap is connected last, when the info buttons are known.
void Dialogo(GameObject& raiz) {
    raiz.AddComponent<ui::Panel>().setDepth(kPainel);
    auto& dialogo = raiz.AddComponent<PowerUpScreenController>();
    auto& alpha = raiz.AddComponent<ui::TweenAlpha>();
    alpha.from = 0.0f;
    alpha.to = 1.0f;
    // A little shorter than the slide, so that Inicia (the hovercraft lock, the tutorial's mechanic) comes
    // before the slide's end moves the tutorial on.
    alpha.duration = 0.25f;
    alpha.setEnabled(false);
    dialogo.tween = &alpha;
    alpha.onFinished.Add(
        [d = engine::Ref<PowerUpScreenController>(&dialogo), a = engine::Ref<ui::TweenAlpha>(&alpha)] {
            // Inicia runs only after a fade that ended going forward; a fade played backwards ends
            // here too and must not start the shop again.
            if (d && a && a->isForward()) d->Inicia();
        });
    dialogo.corNivelMaximo = Color(0.36f, 0.92f, 0.55f, 1);

    // Starts off to the side at kFora and is slid in by the controller. The title, rows and
    // balloons are its children, so they travel with it.
    auto& c = Figura(raiz.transform(), "Container", "painel_powerups",
                     {PowerUpScreenController::kFora, -250, 0}, 1380, 1380, 1);
    dialogo.container = &c.transform();
    auto& t = c.transform();
    Localizado(t, "Titulo", {0, 610, 0}, 3, kFonteTitulo, "powerUps");
    auto& fechar = Botao(t, "Fechar", "botao_fechar", {620, 620, 0}, 100, 100, 4,
                         [d = engine::Ref<PowerUpScreenController>(&dialogo)] {
                             if (auto* s = d.get()) s->Fecha();
                         });
    (void)fechar;

    // Inactive until an info button opens a balloon. While it is off, neither the balloons nor the
    // outside area takes taps.
    auto& baloesGo = No(t, "Baloes", {}, false);
    auto& fora =
        Botao(baloesGo.transform(), "Fora", "lente_fora", {}, ui::Root::kVirtualWidth, 4000, 20, [] {});
    // Almost transparent, it covers the dialog at depth 20: above the rows, whose depths end at 6,
    // and below the balloons, which start at 21. A tap beside a balloon therefore lands here and
    // not on a buy button.
    fora.gameObject().GetComponent<ui::Sprite>()->setColor(Color(0, 0, 0, 0.01f));
    fora.onClick.Clear();
    // Filled by Linha at the balloon number minus 1, not at the row's index; the vehicle's row
    // leaves no entry.
    std::array<engine::Ref<BalaoInfoPowerUps>, 7> botoes;
    for (size_t i = 0; i < kLinhas.size(); ++i)
        Linha(dialogo, t, kLinhas[i], int(i), botoes, baloesGo.transform());
    std::array<engine::Ref<Transform>, 7> baloes;
    // Finds the balloons by the names Linha gave them, so the two spellings must stay the same.
    for (int n = 1; n <= 7; ++n)
        baloes[size_t(n - 1)] = baloesGo.transform().Find("Balao" + std::to_string(n));
    // Each info button receives the full list of seven, with qualBalao telling it which one is its
    // own.
    for (auto& b : botoes)
        if (b) b->balao = baloes;
    // The list is captured by value because the local array is gone once this function returns.
    // The copy must be made after the rows have filled it, or it would hold empty references. A
    // tap closes through each info button, whichever balloon is open.
    fora.onClick.Add([botoes] {
        for (const auto& b : botoes)
            if (auto* s = b.get()) s->Fecha();
    });
}

// The gold dialog's content: the garage's when it is there, else one of its own.
Transform& DialogoSemOuro(Prompt& prompt) {
    // The prompt's collection must be set, as it is used without a test.
    auto& colecao = *prompt.colecaoPrompts;
    // The name decides: content already called SemOuro is reused, so calling this again does not
    // add a second copy.
    if (auto* existente = colecao.Find("SemOuro")) return *existente;
    auto& go = No(colecao, "SemOuro", {}, false);
    Paragrafo(go.transform(), "Texto", {0, 60, 0}, 105, 1100)
        .gameObject()
        .AddComponent<ui::Localize>()
        .setKey("semOuroTexto");
    Figura(go.transform(), "Icone", "icone_ouro", {0, -120, 0}, 140, 140, 105);
    return go.transform();
}

}  // namespace

// Creates the shop's controller under the menu, gives it the prices and the gold dialog, and
// connects the home button. If the tutorial's powerUps entry is null, the controller is still
// returned, without a badge and without a button that opens it.
ControlaTelaPowerUps& ConstroiPowerUps(Transform& menu, TelasDoMenu& telas, Prompt& prompt) {
    // A menu built without the scene registry (tests) still finds its dialog.
    if (!engine::Resources::Load(std::string(PromptUI::kPasta) + ControlaTelaPowerUps::kPrompt))
        RegistraPowerUps();
    auto& go = No(menu, "TelaPowerUps");
    auto& tela = go.AddComponent<ControlaTelaPowerUps>();
    // Entry 0 is the price of the first upgrade offered. Ten prices from level 0 and nine from
    // level 1 both end at level 10: in the first list 250 buys level 1 and 9000 buys level 10.
    tela.valores = kPrecos;
    tela.promptSemOuro = &DialogoSemOuro(prompt);
    if (auto* botao = telas.tutorial.powerUps) {
        if (auto* b = botao->gameObject().GetComponent<ui::Button>()) {
            // Drops what the button did before, so a tap has the single effect of opening the
            // shop.
            b->onClick.Clear();
            b->onClick.Add([t = engine::Ref<ControlaTelaPowerUps>(&tela)] {
                if (auto* s = t.get()) s->Abre();
            });
        }
        // The badge starts hidden and its text empty; the controller receives both, so it can
        // write the number and show the badge.
        auto& badge = Figura(*botao, "Notificacao", "notificacao", {130, 50, 0}, 56, 56, 5, false);
        badge.setColor(Color(0.95f, 0.25f, 0.22f, 1));
        tela.notificacao = &badge.gameObject();
        auto& texto = Texto(badge.transform(), "Texto", {}, 6, kFontePequena);
        texto.setColor(Color(1, 1, 1, 1));
        tela.notificacaoTexto = &texto;
    }
    return tela;
}

// Registers the builder under the same path that ConstroiPowerUps tries to load, which is how that
// function can tell whether registration is still needed.
void RegistraPowerUps() {
    engine::Resources::Register(std::string(PromptUI::kPasta) + ControlaTelaPowerUps::kPrompt, Dialogo);
}

}  // namespace game::menu
