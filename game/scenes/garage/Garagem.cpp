/*
 * Builds the garage screen's object tree in code, and the small showcase car of the home screen.
 * ConstroiGaragem makes the controller first and then passes it to one builder per region; each
 * hangs its widgets under the screen and leaves pointers to them in the controller's fields, which
 * is how the controller later reaches them. The order of the builders matters: the palette copies
 * the model loader that the stage creates, and the carousel and grid fill a GarageCars component
 * that has to exist before them. Tap handlers keep engine::Ref handles and test them on each tap,
 * so a handler whose target is gone does nothing.
 */
#include "game/scenes/garage/Garagem.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TweenRotation.h"
#include "game/foundation/GameCatalog.h"
#include "game/garage/BuyCarContainer.h"
#include "game/garage/CarregaCarro.h"
#include "game/garage/CompraUpgradeCarro.h"
#include "game/garage/ControlaTelaCarros.h"
#include "game/garage/CorAtual.h"
#include "game/garage/Cores.h"
#include "game/garage/GarageCars.h"
#include "game/garage/GiraCarro.h"
#include "game/garage/SetaCarroMiniatura.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/Prompt.h"

namespace game::garage {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using namespace game::menu;
using Tipo = ControlaTelaCarros::Tipo;

// Base depth of the screen. Backgrounds sit at P itself and what lies on them adds a small offset;
// the palette starts at P + 20, so that it opens over the stage and the panels.
constexpr int P = kProfundidadeGaragem;
// The dialog frame draws its contents from 105 up.
constexpr int kProfundidadeDialogo = 105;

// The palette: the ten gangs' colours would clash with the cars' own, so eight bright street-paint colours
// that read on the navy screen, and white and graphite for the sober.
const std::array<engine::Color, 10> kPaleta{{
    {0.0f, 0.678f, 1.0f, 1.0f},               // electric blue, car 1's own (a new save's colour)
    {0.93f, 0.35f, 0.1f, 1.0f},               // hot orange
    {0.85f, 0.1f, 0.15f, 1.0f},               // racing red
    {0.95f, 0.3f, 0.65f, 1.0f},               // pink
    {0.55f, 0.25f, 0.85f, 1.0f},              // violet
    {1.0f, 0.92156863f, 0.015686275f, 1.0f},  // taxi yellow, car 3's own
    {0.1f, 0.8f, 0.75f, 1.0f},                // teal
    {0.3f, 0.8f, 0.25f, 1.0f},                // lime
    {0.95f, 0.95f, 0.95f, 1.0f},              // white
    {0.22f, 0.23f, 0.26f, 1.0f},              // graphite
}};

// The upgrade rows: y of each row in the upgrade panel.
constexpr std::array<float, 4> kLinhas{195, 65, -65, -195};
// Shared by the track and the fill of a row, so a full fill covers its track exactly.
constexpr float kLarguraBarra = 420;

// Wraps an action on the controller as a tap handler. The handler outlives this call, so it holds
// a Ref and not the reference it was given; `f` runs only when the Ref still resolves, and so can
// take a plain reference.
template <typename F>
auto Acao(ControlaTelaCarros& tela, F f) {
    return [t = engine::Ref<ControlaTelaCarros>(&tela), f] {
        if (auto* s = t.get()) f(*s);
    };
}

// What LinhaDeUpgrade hands back: the pieces of one row that change while the game runs. It owns
// none of them and lives only until PainelDeUpgrades has copied it into the controller. In a gem
// row `barra` and `valor` stay null.
struct Linha {
    engine::ui::Sprite* barra = nullptr;
    engine::ui::Label* valor = nullptr;
    engine::ui::Label* nivel = nullptr;
    engine::ui::Label* preco = nullptr;
    GameObject* max = nullptr;
    GameObject* compra = nullptr;
    GameObject* badge = nullptr;
};

// Builds one row of the panel. With `gemas` false it has a level bar with a value on it and a gold
// price; with `gemas` true the middle is left empty, for the step blocks PainelDeUpgrades adds,
// and the price icon is a gem.
Linha LinhaDeUpgrade(ControlaTelaCarros& tela, Transform& painel, const char* nome, const char* titulo,
                     float y, Tipo tipo, bool gemas) {
    Linha l;
    auto& go = No(painel, nome, {0, y, 0});
    Figura(go.transform(), "Fundo", "painel_linha", {0, 0, 0}, 1400, 118, P);
    Localizado(go.transform(), "Titulo", {-480, 28, 0}, P + 2, kFontePequena, titulo);
    l.nivel = &Texto(go.transform(), "Nivel", {-480, -26, 0}, P + 2, kFontePequena);
    if (!gemas) {
        auto& trilho =
            Figura(go.transform(), "Trilho", "barra_trilho", {-280, 0, 0}, kLarguraBarra, 40, P + 1);
        // With the pivot on the left, x -280 is the bar's left edge and not its centre. A change
        // of width then moves only the right end, which stands at 140 when the bar is full.
        trilho.setPivot(engine::ui::Pivot::Left);
        l.barra = &Figura(go.transform(), "Barra", "barra_nivel", {-280, 0, 0}, kLarguraBarra, 40, P + 2);
        l.barra->setPivot(engine::ui::Pivot::Left);
        // Centred on the bar: -280 + 420 / 2 = -70. Depth P + 3 keeps it over both the track (P +
        // 1) and the fill (P + 2).
        l.valor = &Texto(go.transform(), "Valor", {-70, 0, 0}, P + 3, kFontePequena);
        l.valor->effect = engine::ui::LabelEffect::Outline8;
        l.valor->effectColor = engine::Color(0.05f, 0.07f, 0.12f, 1.0f);
    }
    // Named by track: the tutorial lifts the side weapon's by that name.
    const std::string nomeBotao = std::string("BotaoUpgrade") + nome;
    auto& botao = Botao(go.transform(), nomeBotao.c_str(), "botao", {470, 0, 0}, 380, 96, P + 2, [] {});
    // The empty lambda only fills Botao's parameter. The real handler needs the purchase
    // component, which can't be attached until the button's object exists, so the list is cleared
    // here and filled below.
    botao.onClick.Clear();
    // Each row has a purchase component of its own, and `tipo` is what tells one row's purchase
    // from another's. Both fields are set before the handler is added, so a tap can't find them
    // empty.
    auto& compra = botao.gameObject().AddComponent<CompraUpgradeCarro>();
    compra.carros = &tela;
    compra.tipo = tipo;
    botao.onClick.Add([c = engine::Ref<CompraUpgradeCarro>(&compra)] {
        if (auto* s = c.get()) s->Comprar();
    });
    Figura(botao.transform(), "Icone", gemas ? "icone_gema" : "icone_ouro", {-120, 4, 0}, 56, 56, P + 3);
    l.preco = &Texto(botao.transform(), "Preco", {30, 4, 0}, P + 3, kFonteBotao);
    l.compra = &botao.gameObject();
    // Where the tutorial's hand points on the button.
    No(botao.transform(), "PosicaoMao", {120, -40, 0});
    // Hidden at first. It hangs on the button, near its upper right corner, so it also disappears
    // whenever the button is switched off.
    l.badge =
        &Figura(botao.transform(), "Notificacao", "selo_notificacao", {175, 40, 0}, 44, 44, P + 4, false)
             .gameObject();
    // Stands exactly where the button does, at x 470, and starts hidden; the row returns both
    // objects so that one can take the other's place. The colour comes from the controller at
    // build time, so corMax has to hold its value before this panel is built.
    auto& max = Localizado(go.transform(), "Max", {470, 0, 0}, P + 2, kFonteBotao, "maximo");
    max.setColor(tela.corMax);
    max.gameObject().SetActive(false);
    l.max = &max.gameObject();
    return l;
}

// Builds the four rows and copies each into the controller's fields. This panel starts switched
// on, while the purchase panel, at the same position, starts switched off.
void PainelDeUpgrades(ControlaTelaCarros& tela, Transform& pai) {
    auto& painel = No(pai, "Upgrades", {ControlaTelaCarros::kNoLugar, -330, 0});
    tela.armasContainer = &painel;
    const auto arma =
        LinhaDeUpgrade(tela, painel.transform(), "Arma", "armaPrincipal", kLinhas[0], Tipo::arma, false);
    // The names cross over here and in the next two rows: the label on the bar (`valor`) goes to
    // the Level field, and the label under the title (`nivel`) goes to the qtd field. Swapping
    // them would put each text in the other's place.
    tela.BarraArmaPrincipal = arma.barra;
    tela.LevelArmaPrincipal = arma.valor;
    tela.qtdArmas = arma.nivel;
    tela.valorArma = arma.preco;
    tela.maxArma = arma.max;
    tela.compraArma = arma.compra;
    tela.notificacaoArma = arma.badge;
    const auto lat =
        LinhaDeUpgrade(tela, painel.transform(), "Lateral", "armaLateral", kLinhas[1], Tipo::lateral, false);
    tela.BarraArmaLateral = lat.barra;
    tela.LevelArmaLateral = lat.valor;
    tela.qtdLateral = lat.nivel;
    tela.valorLateral = lat.preco;
    tela.maxLateral = lat.max;
    tela.compraLateral = lat.compra;
    tela.notificacaoLateral = lat.badge;
    const auto arm =
        LinhaDeUpgrade(tela, painel.transform(), "Armadura", "armadura", kLinhas[2], Tipo::armadura, false);
    tela.BarraArmadura = arm.barra;
    tela.LevelArmadura = arm.valor;
    tela.qtdArmadura = arm.nivel;
    tela.valorArmadura = arm.preco;
    tela.maxArmadura = arm.max;
    tela.compraArmadura = arm.compra;
    tela.notificacaoArmadura = arm.badge;
    const auto esp = LinhaDeUpgrade(tela, painel.transform(), "Especial", "armaEspecial", kLinhas[3],
                                    Tipo::especial, true);
    // The gem row has no bar and no value label, so only five of the seven pieces are copied.
    tela.textoEspecialNivel = esp.nivel;
    tela.valorEspecial = esp.preco;
    tela.maxEspecial = esp.max;
    tela.compraEspecial = esp.compra;
    tela.notificacaoEspecial = esp.badge;
    // Three steps of the special: a block each, lit in the max colour once reached.
    auto* linha = painel.transform().Find("Especial");
    // The lookup above depends on the row having been created under the name "Especial". The
    // blocks are centred at x -210, -70 and 70: at 128 wide with a step of 140, there is a gap of
    // 12 between them.
    for (int i = 0; i < 3; ++i) {
        const std::string nome = "Passo" + std::to_string(i + 1);
        auto& b =
            Figura(*linha, nome.c_str(), "lente_passo", {-210 + 140.0f * float(i), 14, 0}, 128, 24, P + 2);
        b.setColor(tela.corNormalEspecial);
        // Slots count from 0 and labels from 1: the block "Passo1" and its text "1" are in slot 0.
        // The same index in both arrays means the same step.
        tela.barrasEspecial[size_t(i)] = &b;
        // Under its block, in the block's colour: lit steps read as lit.
        auto& t = Texto(b.transform(), "Texto", {0, -38, 0}, P + 3, kFontePequena, std::to_string(i + 1));
        t.setColor(tela.corNormalEspecial);
        tela.textosEspecial[size_t(i)] = &t;
    }
}

// Builds the panel that stands in for the upgrades when the car isn't owned, hidden until the
// controller shows it. Its lower part has two versions at y -150, the buy button and the lock, and
// the lock starts hidden.
void PainelDeCompra(ControlaTelaCarros& tela, Transform& pai) {
    auto& painel = No(pai, "Compra", {ControlaTelaCarros::kNoLugar, -330, 0}, false);
    tela.compraContainer = &painel;
    Figura(painel.transform(), "Fundo", "painel_compra", {}, 1400, 520, P);
    auto& base = painel.AddComponent<BuyCarContainer>();
    base._carScreenController = &tela;
    // What the car starts with, so the player sees what the gems buy.
    const std::array<const char*, 3> titulos{"armaPrincipal", "armaLateral", "armadura"};
    std::array<engine::ui::Label*, 3> valores{};
    // Three columns at x -420, 0 and 420. Each entry of `titulos` serves both as the object's name
    // and as the key of its translated title.
    for (size_t i = 0; i < 3; ++i) {
        auto& go = No(painel.transform(), titulos[i], {-420 + 420.0f * float(i), 150, 0});
        Localizado(go.transform(), "Titulo", {0, 40, 0}, P + 1, kFontePequena, titulos[i]);
        valores[i] = &Texto(go.transform(), "Valor", {0, -30, 0}, P + 1, kFonteBotao);
    }
    // Matches the order of `titulos` above: main weapon, side weapon, armour. A change in one
    // order has to be made in the other, or the numbers land under the wrong titles.
    base._mainWeaponValue = valores[0];
    base._sideWeaponValue = valores[1];
    base._armorValue = valores[2];
    auto& compra = Botao(painel.transform(), "BotaoCompraCarro", "botao", {0, -150, 0}, 520, 130, P + 1,
                         Acao(tela, [](ControlaTelaCarros& t) { t.CompraCarro(); }));
    Localizado(compra.transform(), "Rotulo", {-110, 6, 0}, P + 2, kFonteBotao, "comprar");
    Figura(compra.transform(), "Icone", "icone_gema", {50, 6, 0}, 60, 60, P + 2);
    tela.valorCarro = &Texto(compra.transform(), "Valor", {150, 6, 0}, P + 2, kFonteBotao);
    tela.compra = &compra.gameObject();
    // Gives the controller a hold on the taps alone, apart from the button's object and so from
    // whether it is seen.
    tela.colCompra = compra.gameObject().GetComponent<engine::ui::TapArea>();
    // The lock's sentence goes with the lock: a car for sale shows its price, not how to unlock it.
    auto& travado = No(painel.transform(), "Travado", {0, -150, 0}, false);
    // The position is relative to the lock block: 160 above its -150 puts the sentence at y 10 in
    // the panel. As a child of the block it shows and hides with it.
    tela.fraseTravado = &Paragrafo(travado.transform(), "FraseTravado", {0, 160, 0}, P + 1, 1200);
    Figura(travado.transform(), "Cadeado", "cadeado", {-200, 0, 0}, 90, 100, P + 1);
    tela.valorCarroBloqueado = &Texto(travado.transform(), "Valor", {40, 0, 0}, P + 1, kFonteBotao);
    tela.travado = &travado;
}

// Builds the car's name between the two arrows, with the arrows' transforms and tap areas kept for
// the controller. The floor's tween hangs from the screen and not from `setas`, so moving the
// header leaves it where it is.
void Cabecalho(ControlaTelaCarros& tela, Transform& pai) {
    auto& setas = No(pai, "Setas", {ControlaTelaCarros::kNoLugar, 640, 0});
    tela.setasContainer = &setas;
    tela.nomeCarro = &Texto(setas.transform(), "Nome", {}, P + 2, kFonteTitulo);
    auto& esq = Botao(setas.transform(), "SetaEsq", "seta_esq", {-620, 0, 0}, 130, 130, P + 2,
                      Acao(tela, [](ControlaTelaCarros& t) { t.TrocaCarroMenos(); }));
    // Only this arrow is turned, half a turn about z. Its local axes are therefore reversed, so an
    // offset given to a child would go the opposite way.
    esq.transform().setLocalEulerAngles({0, 0, 180});
    tela.setaEsq = &esq.transform();
    tela.colEsq = esq.gameObject().GetComponent<engine::ui::TapArea>();
    auto& dir = Botao(setas.transform(), "SetaDir", "seta_dir", {620, 0, 0}, 130, 130, P + 2,
                      Acao(tela, [](ControlaTelaCarros& t) { t.TrocaCarroMais(true); }));
    tela.setaDir = &dir.transform();
    tela.colDir = dir.gameObject().GetComponent<engine::ui::TapArea>();
    // The change animation: the stage's floor swings once.
    auto& ponte = TweenParado<engine::ui::TweenRotation>(No(pai, "Ponte", {0, 240, 0}));
    ponte.from = {0, 0, 0};
    ponte.to = {0, 0, 0};
    ponte.duration = 0.9f;
    tela.ponte = &ponte;
    tela.audioPonte = &Som(ponte.gameObject(), "ponte");
}

// The car on show stands on a floor in the middle of the screen; a finger spins it.
void Palco(ControlaTelaCarros& tela, Transform& pai) {
    // The stage is the parent of the model, the particles and the sounds, so they follow it when
    // it moves or is switched off. The camera hangs from the screen instead.
    auto& palco = Figura(pai, "Palco", "lente_palco", {0, 240, 0}, 1100, 560, P);
    palco.setColor(engine::Color(0.05f, 0.08f, 0.16f, 0.8f));
    auto& giroGo = No(palco.transform(), "Giro", {0, -40, 0});
    // Its z axis is the car's up, leaning 45 degrees towards the player: the car is seen from behind and
    // above.
    giroGo.transform().setLocalEulerAngles({-135, 0, 0});
    auto& carregaGo = No(giroGo.transform(), "Carro");
    // The model is built with y up. A quarter turn about x lays that y along the z of "Giro", so a
    // spin about that z turns the car as a turntable would, whatever the lean.
    carregaGo.transform().setLocalEulerAngles({90, 0, 0});
    // Models are in the run's units and the screen in virtual ones: at 130, a body 3.2 long
    // measures 416 on a stage 1100 wide.
    carregaGo.transform().setLocalScale({130, 130, 130});
    auto& carrega = carregaGo.AddComponent<CarregaCarro>();
    carrega.telaCarros = &tela;
    // BotaoDeCor copies this pointer into every swatch, so it has to be set before that builder
    // runs.
    tela.carrega = &carrega;
    auto& gira = giroGo.AddComponent<GiraCarro>();
    // The spin is given the leaning outer object, which keeps it apart from the quarter turn on
    // the car's own object.
    gira.container = &giroGo.transform();
    // Rays from the screen into the interface's space reach the model's box.
    auto& camGo = No(pai, "Camera", {0, 0, -2000});
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.setOrthographic(true);
    // An orthographic size is half of the height seen, hence the division: the view then covers
    // the full virtual height and one unit of the interface is one unit of the camera.
    cam.setOrthographicSize(engine::ui::Root::VirtualHeight() / 2.0f);
    // From z -2000, a reach of 5000 goes to z 3000, well past the plane of the interface and the
    // depth of the model.
    cam.setFarClipPlane(5000.0f);
    gira.cam = &cam;
    tela.cam = &cam;
    // Makes an effect that neither starts by itself nor repeats, so it stays silent until it is
    // played. The pointer returned belongs to the new object, which lives under the stage.
    auto part = [&](const char* nome) {
        auto& p = No(palco.transform(), nome).AddComponent<engine::ParticleSystem>();
        p.main().playOnAwake = false;
        p.main().loop = false;
        return &p;
    };
    tela.partUpgrade = part("PartUpgrade");
    tela.partCompra = part("PartCompra");
    tela.somCompra = &Som(palco.gameObject(), "compraCarro");
    tela.woosh = &Som(palco.gameObject(), "woosh");
}

// Builds the button with the current colour and the palette it opens. It has to run after Palco,
// which creates the loader the swatches work on.
void BotaoDeCor(ControlaTelaCarros& tela, Transform& pai) {
    auto& container = No(pai, "Cor", {580, 470, 0});
    tela.corContainer = &container;
    auto& botao = Botao(container.transform(), "CorAtual", "botao_secundario", {}, 130, 130, P + 2, [] {});
    botao.onClick.Clear();
    auto& swatch = Figura(botao.transform(), "Amostra", "lente_cor", {}, 80, 80, P + 3);
    auto& corAtual = botao.gameObject().AddComponent<CorAtual>();
    corAtual._cor = &swatch;
    botao.onClick.Add([c = engine::Ref<CorAtual>(&corAtual)] {
        if (auto* s = c.get()) s->AbreCores();
    });
    tela.cor = &corAtual;
    // Two rows of five beside the button, over the top of the stage: the car and the prices stay in sight.
    auto& paleta = No(container.transform(), "Cores", {-400, -10, 0});
    // The palette is closed by its scale and not by switching it off: its objects stay active at
    // size zero, and CorAtual gets the transform to open it with.
    paleta.transform().setLocalScale(Vector3::zero);
    corAtual.cores = &paleta.transform();
    Figura(paleta.transform(), "Fundo", "painel_paleta", {0, 0, 0}, 620, 240, P + 20);
    for (size_t i = 0; i < kPaleta.size(); ++i) {
        const std::string nome = "Cor" + std::to_string(i + 1);
        // The remainder by 5 gives the column and `i < 5` the row. For i = 7 the column is 2, so x
        // is -240 + 240 = 0, and y is -52, the lower row. The step of 120 leaves 24 between
        // swatches 96 wide.
        const Vector3 pos{-240.0f + 120.0f * float(i % 5), i < 5 ? 52.0f : -52.0f, 0};
        auto& b = Botao(paleta.transform(), nome.c_str(), "lente_cor", pos, 96, 90, P + 21, [] {});
        b.onClick.Clear();
        b.GetComponent<engine::ui::Sprite>()->setColor(kPaleta[i]);
        auto& cores = b.gameObject().AddComponent<Cores>();
        // The same palette entry as the sprite's, so the colour a swatch shows is the one its
        // component carries.
        cores.cor = kPaleta[i];
        cores.carroLoja = tela.carrega;
        b.onClick.Add([c = engine::Ref<Cores>(&cores)] {
            if (auto* s = c.get()) s->MudaCor();
        });
    }
}

// Builds the clipped strip and its scrolling, and gives GarageCars the template and the measures
// for its tiles. No tile is created here.
void Carrossel(GarageCars& cars, Transform& pai) {
    auto& painelGo = No(pai, "Carrossel", {0, -760, 0});
    auto& painel = painelGo.AddComponent<engine::ui::Panel>();
    painel.setClipping(engine::ui::Clipping::SoftClip);
    painel.setClipRegion({0, 0}, {1400, 240});
    auto& scroll = painelGo.AddComponent<engine::ui::ScrollView>();
    scroll.movement = engine::ui::Movement::Horizontal;
    cars._scrollView = &scroll;
    auto& holder = No(painelGo.transform(), "Carros");
    auto& centro = holder.AddComponent<engine::ui::CenterOnChild>();
    // Handed to the scroll view but switched off, so it doesn't pull the strip towards a tile
    // until something enables it.
    centro.setEnabled(false);
    scroll.centerOnChild = &centro;
    cars._carHolder = &holder.transform();
    // Loaded by the name RegistraModelos registers, so that function has to run before the screen
    // is built.
    cars._carSelectionPrefab = engine::Resources::Load(kTileCarrossel);
    // The first tile's centre. With a step of 280 the first five stand at -560, -280, 0, 280 and
    // 560, and, counting half a step on each side, fill the 1400 of the clip region exactly.
    cars._initialLocalPosition = {-560, 0, 0};
    cars._distanceBetweenCars = 280;
    cars._carSize = 34;
    cars._carPositionOffset = {0, 0, 0};
    cars._carRotation = {-120, 0, 0};
}

// Builds the popup with every car, switched off until GarageCars opens it. As in the carousel,
// only the holder, the template and the measures are set here.
void Grade(GarageCars& cars, Transform& pai) {
    auto& popup = No(pai, "Grade", {}, false);
    cars._garagePopup = &popup;
    auto& fundo =
        Figura(popup.transform(), "Fundo", "lente_grade", {0, -60, 0}, 1536, 2000, kProfundidadeGrade);
    fundo.setColor(engine::Color(0.03f, 0.05f, 0.1f, 0.96f));
    // A tap area without a button: it takes the taps that fall between the tiles, which would
    // otherwise reach the screen underneath.
    fundo.gameObject().AddComponent<engine::ui::TapArea>();
    auto& fechar = Botao(popup.transform(), "Fechar", "botao_fechar", {660, 830, 0}, 110, 110,
                         kProfundidadeGrade + 5, [g = engine::Ref<GarageCars>(&cars)] {
                             if (auto* s = g.get()) s->CloseGaragePopup();
                         });
    (void)fechar;
    auto& holder = No(popup.transform(), "Carros");
    cars._garageCarHolder = &holder.transform();
    cars._carSelectionGaragePrefab = engine::Resources::Load(kTileGrade);
    cars._initialLocalPositionGarage = {-330, 640, 0};
    // Negative because y points up and the rows go down. Tiles are 360 tall, so a step of 375
    // leaves 15 between rows.
    cars._distanceBetweenCarsGarage = -375;
    cars._garageCarSize = 40;
    cars._garageCarPositionOffset = {0, 10, 0};
}

// The shop's exchange body when the menu built it, else a plain one of its own.
Transform& DialogoSemOuro(Prompt& prompt) {
    // A body already in the collection is used as it is, so the menu's own version wins only if it
    // was built before the garage.
    if (auto* existente = prompt.colecaoPrompts->Find("SemOuro")) return *existente;
    auto& go = No(*prompt.colecaoPrompts, "SemOuro", {}, false);
    Paragrafo(go.transform(), "Texto", {0, 60, 0}, kProfundidadeDialogo, 1100)
        .gameObject()
        .AddComponent<engine::ui::Localize>()
        .setKey("semOuroTexto");
    Figura(go.transform(), "Icone", "icone_ouro", {0, -120, 0}, 140, 140, kProfundidadeDialogo);
    return go.transform();
}

// Unlike the gold one, this body is built without looking for an existing "SemGema", so the garage
// is its only source here. It starts hidden like the other.
Transform& DialogoSemGema(Prompt& prompt) {
    auto& go = No(*prompt.colecaoPrompts, "SemGema", {}, false);
    Paragrafo(go.transform(), "Texto", {0, 60, 0}, kProfundidadeDialogo, 1100)
        .gameObject()
        .AddComponent<engine::ui::Localize>()
        .setKey("semGemasTexto");
    Figura(go.transform(), "Icone", "icone_gema", {0, -120, 0}, 140, 140, kProfundidadeDialogo);
    return go.transform();
}

}  // namespace

// The reference returned is to a component owned by its object in the scene; the caller must not
// delete it.
ControlaTelaCarros& ConstroiGaragem(Transform& tela, Prompt& prompt) {
    auto& go = No(tela, "Garagem");
    // The controller and the tiles' builder stand beside the host, which is switched off while the view is
    // far: they start with the scene (the save's migration, the cars tab's badge, the tiles a frame later).
    auto& controle = No(tela.parent() ? *tela.parent() : tela, "ControleGaragem");
    // When `tela` has no parent the controller falls back to standing under it, and is then
    // switched on and off together with the screen.
    auto& carros = controle.AddComponent<ControlaTelaCarros>();
    carros.nomesGangues = GameCatalog::Gangs().nomes;
    carros.promptSemOuro = &DialogoSemOuro(prompt);
    carros.promptSemGema = &DialogoSemGema(prompt);

    Cabecalho(carros, go.transform());
    Palco(carros, go.transform());
    BotaoDeCor(carros, go.transform());
    PainelDeUpgrades(carros, go.transform());
    PainelDeCompra(carros, go.transform());

    auto& tab = No(go.transform(), "Notificacao", {-560, -960, 0}, false);
    Figura(tab.transform(), "Selo", "selo_notificacao", {}, 70, 70, P + 5);
    carros.notificacao = &tab;
    carros.notificacaoTexto = &Texto(tab.transform(), "Texto", {}, P + 6, kFontePequena);

    // Shares the controller's object, and the two point at each other through _carScreen and
    // garageCars. Both links are set before Carrossel and Grade fill in the rest.
    auto& cars = controle.AddComponent<GarageCars>();
    cars._carScreen = &carros;
    cars._layerMask = kCamadaMiniaturas;
    carros.garageCars = &cars;
    Carrossel(cars, go.transform());
    auto& abreGrade = Botao(go.transform(), "AbreGrade", "botao_secundario", {-580, 470, 0}, 130, 130, P + 2,
                            [g = engine::Ref<GarageCars>(&cars)] {
                                if (auto* s = g.get()) s->OpenGaragePopup();
                            });
    // Four tiles: the grid.
    for (int i = 0; i < 4; ++i) {
        const std::string nome = "Icone" + std::to_string(i + 1);
        // The parity of `i` gives the side and `i < 2` the row: i = 2 lands at (-18, -18). Centres
        // 36 apart leave 6 between squares of 30.
        const Vector3 pos{i % 2 == 0 ? -18.0f : 18.0f, i < 2 ? 18.0f : -18.0f, 0};
        Figura(abreGrade.transform(), nome.c_str(), "lente_icone", pos, 30, 30, P + 3)
            .setColor(engine::Color(1, 1, 1, 0.9f));
    }
    Grade(cars, go.transform());
    return carros;
}

// Three nested objects carry one rotation each: the lean, the heading and the model's quarter
// turn. Kept apart like this, the heading can change without disturbing the lean.
void ConstroiCarroDoInicio(Transform& inicio) {
    // A showcase card under it: the model is drawn right after the card, among the home's widgets.
    auto& vitrine = Figura(inicio, "CarroEmUso", "painel_vitrine", {0, -265, 0}, 440, 280, P);
    // Leaning towards the player as the garage's car does, turned a little off the axis so that it reads as a
    // model, and facing the player.
    auto& inclina = No(vitrine.transform(), "Inclinacao", {0, 0, 0});
    inclina.transform().setLocalEulerAngles({-135, 0, 0});
    auto& giro = No(inclina.transform(), "Giro");
    // About this z, which is the car's up axis once the inner object is turned, so the angle
    // changes only where the car points.
    giro.transform().setLocalEulerAngles({0, 0, 30});
    auto& mini = No(giro.transform(), "Carro");
    mini.transform().setLocalEulerAngles({90, 0, 0});
    auto& seta = mini.AddComponent<SetaCarroMiniatura>();
    seta.carScale = 80.0f;
}

}  // namespace game::garage
