/*
 * Runs the shop page's offer queue out of the save file and lays the page's cards out in a column.
 * Start, AtualizaPromoFilas and outside callers such as the offer popup lead to
 * VerificaPromosFila, which reads the saved set and its times, shows the matching card and sets
 * PromoFilaOfferObject. When the waiting time is over, it calls CriaNovaPromoFila, which writes
 * the next set and comes back to VerificaPromosFila to show it. The cover button, the countdowns
 * and the centring read that one object. Layout and cover updates go through two OnceAFrame
 * objects that Start creates, so several requests end in one run.
 */
#include "game/liveops/ControlaPromocoes.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Widget.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/SaveGame.h"
#include "game/liveops/BauPromo.h"
#include "game/liveops/PromoConstants.h"
#include "game/menus/ControlaMenu.h"

engine::Ref<ControlaPromocoes> ControlaPromocoes::Instance;

namespace {
// Tints the button of an item that has been taken.
const engine::Color kCinza{0.55f, 0.55f, 0.55f, 1.0f};
}  // namespace

// A later page leaves the first one in place, and OnDestroy clears the reference only if it still
// points to this page.
void ControlaPromocoes::Awake() {
    if (!Instance) Instance = this;
}

void ControlaPromocoes::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// A missing clock object counts as offline, so no card is offered until it exists and reports that
// it is online.
bool ControlaPromocoes::Online() {
    const auto* tempo = GerenciaTempo::Instance.get();
    return tempo && !tempo->offline();
}

engine::DateTime ControlaPromocoes::Agora() {
    // The first set may start offline: then the device's clock, as the clock object reads it.
    if (const auto* tempo = GerenciaTempo::Instance.get()) return tempo->cronometroDoJogo();
    return engine::DateTime::UtcNow();
}

// An absent key reads as -1. A saved 12 comes back as kFilaInvalida, 8, which matches no card in
// VerificaPromosFila and makes CriaNovaPromoFila go on with set 1.
int32_t ControlaPromocoes::FilaSalva() {
    const int32_t n = SaveGame::Instance().Load<int32_t>("promoFilas", -1);
    if (n < -1 || n > kFilas) {
        engine::Log::Error("CONTROLAPROMOCOES: promoFilas " + std::to_string(n) + " COM PROBLEMA");
        return kFilaInvalida;
    }
    return n;
}

void ControlaPromocoes::Start() {
    // The two callbacks run later than this call, so they hold a reference and check it before
    // touching the page.
    const engine::Ref<ControlaPromocoes> self(this);
    _repositionItems = std::make_unique<OnceAFrame>([self] {
        if (auto* s = self.get()) s->RepositionItemsImmediate();
    });
    _refreshPromoCapaButton = std::make_unique<OnceAFrame>([self] {
        if (auto* s = self.get()) s->RefreshPromoCapaImmediate();
    });
    EscreveQuantidades();

    auto& save = SaveGame::Instance();
    // The first set waits for five games played. It takes promoFilas from -1 to 0, and set 0 has
    // no card, so the first card comes with set 1. In other cases the queue is only checked.
    if (save.Load<int32_t>("qtdJogadas", 0) >= 5 && save.Load<int32_t>("promoFilas", -1) == -1) {
        CriaNovaPromoFila();
    } else {
        VerificaPromosFila();
    }

    if (!Online()) {
        if (auto* t = travaOffline.get()) t->SetActive(true);
        // These are the sets ItemDaFila knows; it has no item for 2 and 6.
        for (int fila : {1, 3, 4, 5, 7})
            if (auto* p = ItemDaFila(fila).particula) p->SetActive(false);
    } else if (auto* t = travaOffline.get()) {
        t->SetActive(false);
    }
    // Offline, VerificaPromosFila returns before it asks for a layout, so the page asks for one
    // here.
    ScheduleReposition();
}

// Runs again when a card is shown, so labels and chests follow the current values of the amount
// fields.
void ControlaPromocoes::EscreveQuantidades() {
    const auto escreve = [](const engine::Ref<engine::ui::Label>& label, const std::string& texto) {
        if (auto* l = label.get()) l->setText(texto);
    };
    escreve(fila1Quantidade, std::to_string(fila1GemaGratis));
    escreve(fila3Quantidade, std::to_string(fila3GemaGratis));
    escreve(fila5Quantidade, std::to_string(fila5OuroGratis));
    escreve(fila7Quantidade, std::to_string(fila7GemaGratis));
    escreve(fila4OuroTexto, std::to_string(fila4Ouro));
    escreve(fila4DronesTexto, "x" + std::to_string(fila4Drones));
    // The chests of sets 3 and 7 hand over the gems their cards show.
    if (auto* bau = fila3Bau1.get())
        if (auto* b = bau->GetComponent<BauPromo>()) b->gemasPromo1 = fila3GemaGratis;
    if (auto* bau = fila7Bau1.get())
        if (auto* b = bau->GetComponent<BauPromo>()) b->gemasPromo3 = fila7GemaGratis;
}

// Numbers outside 1 to 7 give null; MostraCartao(0) relies on this to hide the cards without
// showing one.
engine::GameObject* ControlaPromocoes::Cartao(int fila) const {
    switch (fila) {
        case 1:
            return fila1.get();
        case 2:
            return fila2.get();
        case 3:
            return fila3.get();
        case 4:
            return fila4.get();
        case 5:
            return fila5.get();
        case 6:
            return fila6.get();
        case 7:
            return fila7.get();
        default:
            return nullptr;
    }
}

// The braces fill Item by position: button, text, collider, check, glow, particles. A change to
// the struct's order must be repeated in each case here. Sets without an item get null pointers,
// which the callers test.
ControlaPromocoes::Item ControlaPromocoes::ItemDaFila(int fila) const {
    switch (fila) {
        case 1:
            return {fila1BotaoCompra1.get(), fila1Texto1.get(),  fila1Col1.get(),
                    fila1Check1.get(),       fila1Brilho1.get(), fila1Particula1.get()};
        case 3:
            return {fila3BotaoCompra1.get(), fila3Texto1.get(),  fila3Col1.get(),
                    fila3Check1.get(),       fila3Brilho1.get(), fila3Particula1.get()};
        case 4:
            return {fila4BotaoCompra1.get(), fila4Texto1.get(),  fila4Col1.get(),
                    fila4Check1.get(),       fila4Brilho1.get(), fila4Particula1.get()};
        case 5:
            return {fila5BotaoCompra1.get(), fila5Texto1.get(),  fila5Col1.get(),
                    fila5Check1.get(),       fila5Brilho1.get(), fila5Particula1.get()};
        case 7:
            return {fila7BotaoCompra1.get(), fila7Texto1.get(),  fila7Col1.get(),
                    fila7Check1.get(),       fila7Brilho1.get(), fila7Particula1.get()};
        default:
            return {};
    }
}

void ControlaPromocoes::MostraItem(int fila, bool comprado) {
    const Item item = ItemDaFila(fila);
    if (!comprado) {
        // Written here rather than by the label itself, so that a copy of the card keeps what it reads.
        if (fila != 4 && item.texto) item.texto->setText(engine::Localization::Get("gratis"));
        return;
    }
    if (item.check) item.check->SetActive(true);
    if (item.botao) item.botao->setColor(kCinza);
    if (item.texto) item.texto->setText(engine::Localization::Get("comprado"));
    // With the collider off, a taken item no longer reacts to taps.
    if (item.col) item.col->setEnabled(false);
    if (item.brilho) item.brilho->SetActive(false);
    if (item.particula) item.particula->SetActive(false);
    // Set 4's label shares its button with the gem icon; once the icon is hidden, the label moves
    // to its parent's origin.
    if (fila == 4) {
        if (auto* icone = fila4IconeGema.get()) icone->SetActive(false);
        if (item.texto) item.texto->transform().setLocalPosition(engine::Vector3::zero);
    }
}

void ControlaPromocoes::MostraCartao(int fila) {
    // Only the current set's card shows: a set that ended while the page was open takes its card along.
    for (int n = 1; n <= kFilas; ++n)
        if (auto* c = Cartao(n); c && n != fila && c->activeSelf()) c->SetActive(false);
    if (auto* c = Cartao(fila)) c->SetActive(true);
}

// Saves the next set completely before VerificaPromosFila reads it back. Both times count from the
// same reading of the clock, so the waiting time runs from the start of the set and not from its
// end.
bool ControlaPromocoes::CriaNovaPromoFila() {
    const int32_t n = FilaSalva();
    auto& save = SaveGame::Instance();
    const engine::DateTime agora = Agora();
    save.Save("tempoFimPromo", agora + PromoConstants::PromoFilasDuration());
    save.Save("tempoNovaPromo", agora + PromoConstants::NewPromoDelayAfterPromoFilas());
    // -1 becomes 0, 0 becomes 1 and 6 becomes 7; both 7 and the invalid value 8 go to 1, so set 0
    // does not come round again.
    save.Save<int32_t>("promoFilas", n <= 6 ? n + 1 : 1);
    save.Save<int32_t>("promoFilasComprado", 0);
    save.Save("viuPromo", false);
    // Marks the set as not yet presented by the popup; closing the popup writes 0.
    save.Save<int32_t>("promoCapa", 1);
    if (auto* menu = ControlaMenu::Instance.get()) {
        if (auto* f = menu->fundo5.get()) f->SetActive(true);
        if (auto* b = menu->balao5.get()) b->setLocalScale(engine::Vector3::one);
    }
    return VerificaPromosFila();
}

// Has three outcomes: offline, nothing is live and the cards stay as they are; before
// tempoFimPromo, the saved set is shown; after it, the cards are hidden and the next set starts if
// its time has come.
bool ControlaPromocoes::VerificaPromosFila() {
    // Cleared first, so that every path that finds no live card leaves no offer behind.
    PromoFilaOfferObject.reset();
    // Can be asked for before the offer is known, because the refresh runs later and reads the
    // result then.
    ScheduleRefreshPromoCapa();
    if (!Online()) return false;

    auto& save = SaveGame::Instance();
    const engine::DateTime agora = Agora();
    engine::DateTime fim;
    if (save.TryLoad("tempoFimPromo", fim) && agora < fim) {
        const int32_t s = FilaSalva();
        const int32_t c = save.Load<int32_t>("promoFilasComprado", 0);
        int mostrado = 0;
        switch (s) {
            case 1:
            case 3:
            case 5:
            case 7:
                mostrado = s;
                MostraCartao(s);
                EscreveQuantidades();
                // In the free sets a count of 1 or more only changes the look: the card remains
                // the live offer until the set's time ends.
                MostraItem(s, c >= 1);
                PromoFilaOfferObject = Cartao(s);
                break;
            // Set 4 is live only while nothing has been taken. After that its card shows just for
            // a purchase made on this page, and PromoFilaOfferObject stays empty.
            case 4:
                if (c == 0) {
                    mostrado = 4;
                    MostraCartao(4);
                    EscreveQuantidades();
                    MostraItem(4, false);
                    PromoFilaOfferObject = Cartao(4);
                } else if (_boughtPromoFila) {
                    // Taken on this page: it stays in view as taken, no longer live.
                    mostrado = 4;
                    MostraCartao(4);
                    EscreveQuantidades();
                    MostraItem(4, true);
                }
                break;
            default:
                break;
        }
        // Sets 0, 2 and 6, an invalid number, and a set 4 taken before this page existed all end
        // here with no card.
        if (mostrado == 0) MostraCartao(0);
        if (PromoFilaOfferObject) {
            if (auto* h = cabecalhoFila.get()) h->SetActive(true);
            if (auto* t = timerFila.get()) t->StartTimer(fim);
        } else if (auto* t = timerFila.get()) {
            t->CancelTimer();
        }
        ScheduleReposition();
        return hasPromoFilaOffer();
    }

    MostraCartao(0);
    ScheduleReposition();
    engine::DateTime nova;
    // If the saved delay was 40 hours, a set that ended at hour 24 leaves the page without a card
    // until a check after hour 40. The new set counts from that check, so missed time is not made
    // up. The value -1 is left to Start, which has the condition on games played.
    if (save.Load<int32_t>("promoFilas", -1) != -1 && save.TryLoad("tempoNovaPromo", nova) && agora > nova)
        return CriaNovaPromoFila();
    // Still false here, since the offer was cleared at the top.
    return hasPromoFilaOffer();
}

bool ControlaPromocoes::AtualizaPromoFilas() {
    // Must be set before the check, which uses it to keep a set 4 card in view as taken.
    _boughtPromoFila = true;
    auto& save = SaveGame::Instance();
    save.Save<int32_t>("promoFilasComprado", save.Load<int32_t>("promoFilasComprado", 0) + 1);
    return VerificaPromosFila();
}

engine::DateTime ControlaPromocoes::PromoFilaEndDateTime() const {
    engine::DateTime fim;
    if (SaveGame::Instance().TryLoad("tempoFimPromo", fim)) return fim;
    // Without a saved end the countdown gets the present moment, which leaves no time to count.
    return Agora();
}

// The coalescer exists from Start on; an earlier request is dropped, and Start makes its own.
void ControlaPromocoes::ScheduleReposition() {
    if (_repositionItems) _repositionItems->Schedule();
}

void ControlaPromocoes::ScheduleRefreshPromoCapa() {
    if (_refreshPromoCapaButton) _refreshPromoCapaButton->Schedule();
}

void ControlaPromocoes::RefreshPromoCapaImmediate() {
    if (hasOfferCapa()) {
        // Read once, so that the cover button and the menu show the same end.
        const engine::DateTime fim = PromoOfferCapaEndDateTime();
        if (auto* b = botaoPromoCapa.get()) b->SetActive(true);
        if (auto* t = timerFilaBotaoCapa.get()) t->StartTimer(fim);
        if (auto* t = timerBotaoMenu.get()) {
            t->gameObject().SetActive(true);
            t->StartTimer(fim);
        }
    } else {
        if (auto* b = botaoPromoCapa.get()) b->SetActive(false);
        if (auto* t = timerBotaoMenu.get()) t->gameObject().SetActive(false);
    }
}

// Stacks the cards downwards from y 0 and keeps their x and z. The list is sorted by sibling index
// only while _repositionNeedsSorting is set, so code that adds or reorders cards has to set it
// again.
void ControlaPromocoes::RepositionItemsImmediate() {
    if (_repositionNeedsSorting) {
        std::stable_sort(_allCards.begin(), _allCards.end(), [](const auto& a, const auto& b) {
            const int ia = a ? a->transform().GetSiblingIndex() : 0;
            const int ib = b ? b->transform().GetSiblingIndex() : 0;
            return ia < ib;
        });
        _repositionNeedsSorting = false;
    }
    float y = 0.0f;
    for (const auto& ref : _allCards) {
        auto* card = ref.get();
        if (!card) continue;
        const engine::Bounds bounds = card->CalculateBounds();
        // No active widget: the card takes no room.
        if (bounds.size().sqrMagnitude() == 0.0f) continue;
        auto& t = card->transform();
        const engine::Vector3 p = t.localPosition();
        t.setLocalPosition({p.x, y, p.z});
        // Cards 200 and 150 high with a separation of 32 put the second at -232 and the third at
        // -414. A skipped card adds neither height nor gap.
        y -= bounds.size().y + _cardSeparation;
    }
    if (_centrarAoMostrar) {
        // Cleared before the call, because CenterOnSpecialOffer sets it again if the card is still
        // not visible.
        _centrarAoMostrar = false;
        CenterOnSpecialOffer();
    }
}

// The layout asked for here also carries out a centring that was put off while the page was
// hidden.
void ControlaPromocoes::PaginaHabilitada() {
    ScheduleReposition();
}

void ControlaPromocoes::CenterOnSpecialOffer() {
    if (!hasOfferCapa()) return;
    auto* card = PromoOfferCapaObject();
    auto* scroll = _centralizeScroll.get();
    if (!card || !scroll) return;
    if (!card->activeInHierarchy()) {
        // Its widgets take no room while switched off: centre once the page shows and is laid out.
        _centrarAoMostrar = true;
        return;
    }
    // Prefers the measured centre of the card's widgets; without bounds the scroll gets only the
    // card's transform.
    if (auto* bounds = card->GetComponentInParent<UIWidgetBounds>(true)) {
        scroll->CenterOn(&card->transform(), bounds->GetWorldCenter());
    } else {
        scroll->CenterOn(&card->transform());
    }
}

// Frees the layout from the lock only; the queue is not checked here.
void ControlaPromocoes::EscondeTravaOffline() {
    if (auto* t = travaOffline.get()) t->SetActive(false);
    ScheduleReposition();
}
