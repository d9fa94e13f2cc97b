// The shop page, its set cards, the home's offer button and the offer popup (editor values: README beside
// this file).
#include "game/scenes/liveops/LojaMenu.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TweenAlpha.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/BauPromo.h"
#include "game/liveops/ControlaPromocoes.h"
#include "game/liveops/ControlaPromptPromo.h"
#include "game/liveops/ModeloDeCartao.h"
#include "game/liveops/SpecialOfferTimer.h"
#include "game/menus/ControlaMenu.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/runscreens/ServicosDoRetorno.h"
#include "game/scenes/menu/MenuBarra.h"
#include "game/scenes/menu/MenuWidgets.h"
#include "game/ui/AoHabilitar.h"
#include "game/ui/UIWidgetBounds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace game::menu;
namespace ui = engine::ui;

// The page lies on the pager's screen; the popup is a panel over the menu, under the promotion chests' scene
// (6), which a free item of the popup opens.
constexpr int kPagina = 2;
constexpr int kPopup = 5;
// The cards, the header and the offline banner share this width of 1300, inside a clip 1400 wide,
// so 50 units stay free on each side. The height of 440 is also what a card's bounds report to the
// column.
constexpr int kLarguraCartao = 1300;
constexpr int kAlturaCartao = 440;
constexpr int kAlturaCabecalho = 170;
// The column's clip: from under the page title to over the tab bar.
constexpr float kListaTopo = 470.0f;
// Measured downwards from kListaTopo: 470 - 1180 leaves the lower edge of the clip at -710.
constexpr float kListaAltura = 1180.0f;

const engine::Color kCartao{0.16f, 0.22f, 0.38f, 1.0f};
const engine::Color kCabecalho{0.95f, 0.55f, 0.12f, 1.0f};

// The shop's item buttons registered for this engine.
struct BotoesDaLoja {
    // Kept in order of registration, and Item runs them in that order on each button it builds. A
    // hook added later does not reach cards that already exist.
    std::vector<BotaoDeItemDaLoja> botoes;
};

// The title is a localisation key and the icon a sprite name. Sets 2 and 6 can leave the icon
// empty because Cartao returns before reading it. Set 4's is not read either, since that card
// draws a gold and a drone icon of its own.
struct DadosFila {
    const char* titulo;
    const char* icone;
};
// Index = set - 1; sets 2 and 6 have a card with nothing to offer, never shown.
constexpr DadosFila kFilas[ControlaPromocoes::kFilas] = {
    {"filaGemas", "icone_gema"},   {"ofertaEspecial", ""},     {"filaBau", "bau_promo"},
    {"filaDrones", "icone_drone"}, {"filaOuro", "icone_ouro"}, {"ofertaEspecial", ""},
    {"filaBau", "bau_promo"},
};

// Decides whether Cartao builds an "Item1" at all. The same five sets are listed in Cartoes, which
// looks for that item, so a set added here needs its row there, and the other way round.
bool TemItem(int fila) {
    return fila == 1 || fila == 3 || fila == 4 || fila == 5 || fila == 7;
}

// The one place the template key is made: set 3 gives "Loja/Fila3". Registering, loading and the
// key kept on the card all go through it, so they cannot drift apart.
std::string Modelo(int fila) {
    return "Loja/Fila" + std::to_string(fila);
}

// The item: glow behind, the button with its label (and, on set 4, the gem icon beside the price), the check
// and the particles.
void Item(Transform& cartao, int fila) {
    // The child names below are a contract: LigaItem finds them by path, such as
    // "Item1/Botao/Texto", and a renamed child would leave the page's field null without any
    // error.
    auto& item = No(cartao, "Item1", {360, -280, 0});
    Figura(item.transform(), "Brilho", "luz_botao", {}, 460, 220, kPagina + 1)
        .setColor(engine::Color(1.0f, 0.85f, 0.3f, 0.45f));
    // The click is empty on purpose. What a tap does is added by the registered hooks at the end
    // of this function.
    auto& botao = Botao(item.transform(), "Botao", "botao_oferta", {}, 380, 140, kPagina + 2, [] {});
    if (fila == 4) {
        Figura(botao.transform(), "IconeGema", "icone_gema", {-90, 0, 0}, 70, 70, kPagina + 3);
        Texto(botao.transform(), "Texto", {40, 0, 0}, kPagina + 3, kFonteBotao, std::to_string(kFila4Gemas));
    } else {
        // The page writes it ("gratis", "comprado").
        Texto(botao.transform(), "Texto", {}, kPagina + 3, kFonteBotao);
    }
    Figura(item.transform(), "Check", "selo_check", {170, 60, 0}, 90, 90, kPagina + 4, false);
    auto& p = No(item.transform(), "Particula").AddComponent<engine::ParticleSystem>();
    p.main().playOnAwake = true;
    p.main().loop = true;
    // Runs last, when the button, its label and its siblings are in place for a hook to look up.
    // Empty functions are skipped because calling one would throw. A hook must not register
    // another from here, as growing the vector would invalidate this loop.
    for (const auto& b : engine::EngineState<BotoesDaLoja>::Get().botoes)
        if (b) b(botao.gameObject(), fila);
}

// Fills an empty root with one set's card. `fila` counts from 1 and is not checked, so a value
// outside 1 to kFilas would read past the table.
void Cartao(GameObject& root, int fila) {
    const DadosFila& d = kFilas[fila - 1];
    auto& t = root.transform();
    // The card carries its own template key, so whoever holds the card can build another from the
    // same template.
    root.AddComponent<ModeloDeCartao>().modelo = Modelo(fila);
    auto& fundo = root.AddComponent<ui::Sprite>();
    fundo.setSpriteName("painel_oferta");
    fundo.setSize(kLarguraCartao, kAlturaCartao);
    // With the origin on the top edge, everything inside sits at a negative y: the title at -70,
    // the item at -280, the lower edge at -440. The column stacks its entries by that same edge.
    fundo.setPivot(ui::Pivot::Top);
    fundo.setDepth(kPagina);
    fundo.setColor(kCartao);
    // Only the background counts towards the bounds, so the glow or the check cannot change the
    // room the card takes in the column.
    root.AddComponent<UIWidgetBounds>()._widgets.push_back(&fundo);
    Localizado(t, "Titulo", {0, -70, 0}, kPagina + 1, kFonteTitulo, d.titulo);
    // Sets 2 and 6 end here with a title and a "coming soon" line, without "Quantidade" or
    // "Item1".
    if (!TemItem(fila)) {
        Localizado(t, "EmBreve", {0, -260, 0}, kPagina + 1, kFonteTexto, "emBreve");
        return;
    }
    // Set 4 gives two things at once, so it has one row for gold and one for drones in place of
    // the single amount. Both labels are left blank here and bound by name in Cartoes.
    if (fila == 4) {
        Figura(t, "IconeOuro", "icone_ouro", {-480, -220, 0}, 110, 110, kPagina + 1);
        Texto(t, "Ouro", {-300, -220, 0}, kPagina + 1, kFonteBotao);
        Figura(t, "IconeDrone", "icone_drone", {-480, -350, 0}, 110, 110, kPagina + 1);
        Texto(t, "Drones", {-300, -350, 0}, kPagina + 1, kFonteBotao);
    } else {
        Figura(t, "Icone", d.icone, {-420, -270, 0}, 200, 200, kPagina + 1);
        Texto(t, "Quantidade", {-170, -270, 0}, kPagina + 1, kFonteGrande);
    }
    Item(t, fila);
}

// Gives null both when the path does not exist and when the object lacks the component, so a field
// bound through it may be empty.
template <typename T>
T* Acha(Transform& pai, const char* caminho) {
    auto* t = pai.Find(caminho);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
GameObject* AchaObjeto(Transform& pai, const char* caminho) {
    auto* t = pai.Find(caminho);
    return t ? &t->gameObject() : nullptr;
}

// References to the page's own fields, so writing through this struct fills the page directly. It
// is initialised by position: the last three members share a type, and swapping two of them in a
// row of Cartoes would compile and bind the wrong objects.
struct CamposItem {
    Ref<ui::Sprite>& botao;
    Ref<ui::Label>& texto;
    Ref<ui::TapArea>& col;
    Ref<GameObject>& check;
    Ref<GameObject>& brilho;
    Ref<GameObject>& particula;
};

// Passing the struct by value copies the references, not the fields. The sprite and the tap area
// come from the same object, "Item1/Botao".
void LigaItem(Transform& cartao, CamposItem c) {
    c.botao = Acha<ui::Sprite>(cartao, "Item1/Botao");
    c.texto = Acha<ui::Label>(cartao, "Item1/Botao/Texto");
    c.col = Acha<ui::TapArea>(cartao, "Item1/Botao");
    c.check = AchaObjeto(cartao, "Item1/Check");
    c.brilho = AchaObjeto(cartao, "Item1/Brilho");
    c.particula = AchaObjeto(cartao, "Item1/Particula");
}

// Turns a set number into the page's numbered field: set 3 picks campos[2], which is fila3. There
// is no range check. The result is a reference so that Cartoes can assign through it.
Ref<GameObject>& CampoCartao(ControlaPromocoes& p, int fila) {
    Ref<GameObject>* campos[] = {&p.fila1, &p.fila2, &p.fila3, &p.fila4, &p.fila5, &p.fila6, &p.fila7};
    return *campos[fila - 1];
}

// The cards come from their templates, so the popup's copies are built the same way.
void Cartoes(ControlaPromocoes& p, Transform& itens) {
    // All seven sets get a card, including the two without an item, and their bounds join
    // _allCards in set order. This loop has to finish before the binding below, which dereferences
    // the card fields it fills.
    for (int fila = 1; fila <= ControlaPromocoes::kFilas; ++fila) {
        auto& go = engine::Resources::Load(Modelo(fila))->Instantiate(&itens, false);
        go.setName("Fila" + std::to_string(fila));
        CampoCartao(p, fila) = &go;
        p._allCards.push_back(go.GetComponent<UIWidgetBounds>());
    }
    struct CamposDaFila {
        int fila;
        CamposItem item;
        Ref<ui::Label>* quantidade;  // the free items' amount
    };
    // One row per set that has an item; sets 2 and 6 are left out because their cards have nothing
    // to bind. Set 4 has no amount label, hence its null pointer, and its own labels are bound
    // after the loop.
    const CamposDaFila filas[] = {
        {1,
         {p.fila1BotaoCompra1, p.fila1Texto1, p.fila1Col1, p.fila1Check1, p.fila1Brilho1, p.fila1Particula1},
         &p.fila1Quantidade},
        {3,
         {p.fila3BotaoCompra1, p.fila3Texto1, p.fila3Col1, p.fila3Check1, p.fila3Brilho1, p.fila3Particula1},
         &p.fila3Quantidade},
        {5,
         {p.fila5BotaoCompra1, p.fila5Texto1, p.fila5Col1, p.fila5Check1, p.fila5Brilho1, p.fila5Particula1},
         &p.fila5Quantidade},
        {7,
         {p.fila7BotaoCompra1, p.fila7Texto1, p.fila7Col1, p.fila7Check1, p.fila7Brilho1, p.fila7Particula1},
         &p.fila7Quantidade},
        {4,
         {p.fila4BotaoCompra1, p.fila4Texto1, p.fila4Col1, p.fila4Check1, p.fila4Brilho1, p.fila4Particula1},
         nullptr},
    };
    for (const auto& f : filas) {
        auto& t = CampoCartao(p, f.fila)->transform();
        LigaItem(t, f.item);
        if (f.quantidade) *f.quantidade = Acha<ui::Label>(t, "Quantidade");
    }
    auto& t4 = p.fila4->transform();
    p.fila4OuroTexto = Acha<ui::Label>(t4, "Ouro");
    p.fila4DronesTexto = Acha<ui::Label>(t4, "Drones");
    p.fila4IconeGema = AchaObjeto(t4, "Item1/Botao/IconeGema");
}

// Puts the timer on the label's own object, so hiding that object hides both. The end time is not
// set here; callers keep the returned timer in a field for that.
SpecialOfferTimer& Cronometro(ui::Label& label) {
    auto& timer = label.gameObject().AddComponent<SpecialOfferTimer>();
    timer._label = &label;
    timer.BlinkStartTime = Zendrel::Core::SerializableTimeSpan(std::string(kBlinkStartTime));
    return timer;
}

ControlaPromocoes& Pagina(Transform& menu, menu::TelasDoMenu& telas) {
    // The scheduler stands outside the pager, so it wakes with the menu whichever screen shows; the page lies
    // on the fifth screen, switched off while the view is far from it.
    auto& p = No(menu, "Promocoes").AddComponent<ControlaPromocoes>();
    // The shop screen must already exist, as it is dereferenced without a check.
    auto& go = No(*telas.loja, "Loja");
    // The controller sits on another object and would not notice the page being switched on, so
    // the page tells it. It is looked up at that moment, and nothing happens if it is gone.
    go.AddComponent<AoHabilitar>().acao = [] {
        if (auto* loja = ControlaPromocoes::Instance.get()) loja->PaginaHabilitada();
    };
    p.fila1GemaGratis = kFila1GemaGratis;
    p.fila3GemaGratis = kFila3GemaGratis;
    p.fila7GemaGratis = kFila7GemaGratis;
    p.fila5OuroGratis = kFila5OuroGratis;
    p.fila4Ouro = kFila4Ouro;
    p.fila4Drones = kFila4Drones;
    auto& t = go.transform();
    Localizado(t, "Titulo", {0, 560, 0}, kPagina, kFonteTitulo, "abaLoja");

    // "Loja/Painel/Itens/Ouro" is the path by which the gold section finds its place in
    // LojaOuroMenu.cpp. If one of these names changes, the packs fall back to the shop screen
    // itself, outside the scrolled column.
    auto& painelGo = No(t, "Painel");
    auto& painel = painelGo.AddComponent<ui::Panel>();
    painel.setClipping(ui::Clipping::SoftClip);
    // The region is given by its centre: 470 - 1180 / 2 = -120, which spans 470 down to -710.
    painel.setClipRegion({0, kListaTopo - kListaAltura / 2}, {1400, kListaAltura});
    painel.setClipSoftness({0, 0});
    auto& scroll = painelGo.AddComponent<ui::ScrollView>();
    scroll.movement = ui::Movement::Vertical;
    scroll.disableDragIfFits = true;
    // Starts at 460, ten units under the clip's upper edge, so the first entry does not touch it.
    auto& itens = No(painelGo.transform(), "Itens", {0, kListaTopo - 10, 0});
    // Free scrolling: the page centres on a card only when asked (the offer of the tab's badge).
    auto& centro = itens.AddComponent<ui::CenterOnChild>();
    centro.setEnabled(false);
    p._centralizeScroll = &centro;

    // Offline, the queue shows nothing: a banner at the column's top says why, and the gold packs below it
    // still sell (they need no clock).
    auto& trava = Figura(itens.transform(), "TravaOffline", "painel_trava_loja", {}, kLarguraCartao, 220,
                         kPagina, false);
    trava.setPivot(ui::Pivot::Top);
    trava.setColor(engine::Color(0.10f, 0.12f, 0.20f, 1.0f));
    trava.gameObject().AddComponent<UIWidgetBounds>()._widgets.push_back(&trava);
    Figura(trava.transform(), "Icone", "cadeado_offline", {-540, -110, 0}, 110, 110, kPagina + 1);
    auto& aviso = Paragrafo(trava.transform(), "Texto", {60, -110, 0}, kPagina + 1, 1000);
    aviso.gameObject().AddComponent<ui::Localize>().setKey("lojaOffline");
    p.travaOffline = &trava.gameObject();
    // Entries are added in the order they stand in the column: this banner, the header, the seven
    // cards and then the gold host, ten in all.
    p._allCards.push_back(trava.gameObject().GetComponent<UIWidgetBounds>());

    auto& cabecalho = Figura(itens.transform(), "Cabecalho", "painel_oferta_cabecalho", {}, kLarguraCartao,
                             kAlturaCabecalho, kPagina, false);
    cabecalho.setPivot(ui::Pivot::Top);
    cabecalho.setColor(kCabecalho);
    cabecalho.gameObject().AddComponent<UIWidgetBounds>()._widgets.push_back(&cabecalho);
    Localizado(cabecalho.transform(), "Titulo", {-220, -85, 0}, kPagina + 1, kFonteTitulo, "ofertaEspecial");
    p.timerFila = &Cronometro(Texto(cabecalho.transform(), "Timer", {380, -85, 0}, kPagina + 1, kFonteBotao));
    p.cabecalhoFila = &cabecalho.gameObject();
    p._allCards.push_back(cabecalho.gameObject().GetComponent<UIWidgetBounds>());

    Cartoes(p, itens.transform());

    // The gold packs' place: its bounds are what the packs put in it.
    auto& ouro = No(itens.transform(), "Ouro");
    // Still empty at this point. The packs add their widgets to these bounds when BuildLojaOuro
    // runs, so the page has to be built before it.
    p._allCards.push_back(&ouro.AddComponent<UIWidgetBounds>());
    p._repositionNeedsSorting = true;

    // Looked up once, here: the chests must already stand under the menu, or these fields stay
    // null.
    p.fila3Bau1 = AchaObjeto(menu, "BauPromo3");
    p.fila7Bau1 = AchaObjeto(menu, "BauPromo7");

    return p;
}

// The home's offer button with its countdown, and the countdown on the shop tab.
void BotaoCapa(ControlaPromocoes& p, menu::TelasDoMenu& telas) {
    auto& botao =
        Botao(*telas.inicio, "BotaoPromoCapa", "botao_oferta_capa", {-520, -560, 0}, 340, 150, 2, [] {
            if (auto* r = RetornoGameplay::Instance.get()) r->OnClickOpenPromoButton();
        });
    // Hidden at first. The page gets the object through botaoPromoCapa below and can switch it on
    // from there.
    botao.gameObject().SetActive(false);
    Localizado(botao.transform(), "Titulo", {0, 32, 0}, 3, 34, "ofertaEspecial");
    p.timerFilaBotaoCapa = &Cronometro(Texto(botao.transform(), "Timer", {0, -28, 0}, 3, kFontePequena));
    p.botaoPromoCapa = &botao.gameObject();

    // The tab's label belongs to the tab bar and is only adjusted here. Without a bar, or without
    // that label, timerBotaoMenu is left unset, so its users must allow for null.
    auto* barra = telas.menu ? telas.menu->specialPromoOfferTimer.get() : nullptr;
    if (auto* label = barra ? Acha<ui::Label>(*barra, "Texto") : nullptr) {
        // Small and pulled in from the screen's edge, over the last tab.
        label->setFontSize(28);
        label->transform().setLocalPosition({-30, 0, 0});
        p.timerBotaoMenu = &Cronometro(*label);
        label->gameObject().SetActive(false);
    }
}

// Builds the popup without a card. The offer is handed over later through Show, together with its
// end time.
ControlaPromptPromo& Popup(Transform& menu) {
    auto& go = No(menu, "PromptPromo", {}, false);
    go.AddComponent<ui::Panel>().setDepth(kPopup);
    auto& popup = go.AddComponent<ControlaPromptPromo>();
    auto& t = go.transform();
    auto& lente = Figura(t, "Lente", "lente", {}, 1536, 4000, 0);
    lente.setColor(engine::Color(0, 0, 0, 0.85f));
    lente.gameObject().AddComponent<ui::TapArea>();  // the menu under it takes no taps
    // The fade ends at 0.85, the same alpha the backdrop is given above; change both together or
    // the backdrop will jump to another darkness.
    auto& fade = TweenParado<ui::TweenAlpha>(lente.gameObject());
    fade.from = 0.0f;
    fade.to = 0.85f;
    fade.duration = 0.3f;
    popup.tween = &fade;
    Figura(t, "Fundo", "painel_popup_oferta", {0, 120, 0}, 1440, 1180, 1)
        .setColor(engine::Color(0.10f, 0.14f, 0.26f, 1.0f));
    popup.personagem = &Figura(t, "Personagem", "PERSONAGEM-100", {-470, 420, 0}, 360, 360, 2).transform();
    Localizado(t, "Titulo", {150, 480, 0}, 3, kFonteTitulo, "ofertaEspecial");
    popup.cardPosition = &No(t, "CardPosition", {0, 250, 0}).transform();
    popup.container = &No(t, "Container").transform();
    auto& timer = Texto(t, "Timer", {0, -260, 0}, 3, kFonteGrande);
    popup._timer = &Cronometro(timer);
    // The click holds a Ref, not a raw pointer, and does nothing once the popup has been
    // destroyed.
    Botao(t, "Fechar", "botao_fechar", {620, 620, 0}, 110, 110, 4, [p = Ref<ControlaPromptPromo>(&popup)] {
        if (auto* s = p.get()) s->Close();
    });
    popup._openSfx = &Som(go, "popup");
    return popup;
}

}  // namespace

// Does not look for duplicates: a hook registered twice runs twice on each button and would add
// its click twice. Callers guard against that, as RegistraItensDaLoja does with its flag.
void RegistraBotaoDeItemDaLoja(BotaoDeItemDaLoja botao) {
    engine::EngineState<BotoesDaLoja>::Get().botoes.push_back(std::move(botao));
}

void RegisterLojaTemplates() {
    for (int fila = 1; fila <= ControlaPromocoes::kFilas; ++fila)
        engine::Resources::Register(Modelo(fila), [fila](GameObject& root) { Cartao(root, fila); });
}

ControlaPromptPromo& BuildLojaMenu(Transform& menu, menu::TelasDoMenu& telas) {
    // A menu built without the menu's templates (a test's) still gets its cards.
    if (!engine::Resources::Exists(Modelo(1))) RegisterLojaTemplates();
    // The page comes first because BotaoCapa writes its timers and button into the controller that
    // Pagina creates.
    auto& promocoes = Pagina(menu, telas);
    BotaoCapa(promocoes, telas);
    auto& popup = Popup(menu);

    const Ref<ControlaPromptPromo> ref(&popup);
    // Page, popup and offer card are looked up when the call comes, not now. If one of them is
    // missing, the call is dropped without showing anything.
    const auto mostra = [ref](ControlaPromptPromo::ShowType tipo) {
        auto* loja = ControlaPromocoes::Instance.get();
        auto* p = ref.get();
        auto* cartao = loja ? loja->PromoOfferCapaObject() : nullptr;
        if (p && cartao) p->Show(*cartao, tipo, loja->PromoOfferCapaEndDateTime());
    };
    const auto temOferta = [] {
        auto* loja = ControlaPromocoes::Instance.get();
        return loja && loja->hasPromoFilaOffer();
    };
    // Both questions have the same answer, whether the queue has an offer. The two show hooks
    // below also open the same popup and differ only in the ShowType they pass, which tells an
    // opening by itself from a tap on the home.
    ServicosDoRetorno::temPromoFila = temOferta;
    ServicosDoRetorno::temOfertaCapa = temOferta;
    ServicosDoRetorno::mostraPromoFila = [mostra] { mostra(ControlaPromptPromo::ShowType::open); };
    ServicosDoRetorno::mostraOfertaCapa = [mostra] { mostra(ControlaPromptPromo::ShowType::click_home); };
    ServicosDoMenu::promoAberta = [] { return static_cast<bool>(ControlaPromptPromo::OpenedInstance); };
    // Works on whichever popup is open at the time, and does nothing when none is.
    ServicosDoMenu::fechaPromo = [] {
        if (auto* p = ControlaPromptPromo::OpenedInstance.get()) p->Close();
    };
    ServicosDoMenu::centraOfertaEspecial = [] {
        if (auto* loja = ControlaPromocoes::Instance.get()) loja->CenterOnSpecialOffer();
    };
    ServicosDoMenu::escondeTravaOffline = [] {
        if (auto* loja = ControlaPromocoes::Instance.get()) loja->EscondeTravaOffline();
    };
    return popup;
}

}  // namespace game
