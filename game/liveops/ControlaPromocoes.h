#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/text/DateTime.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapArea.h"
#include "game/liveops/SpecialOfferTimer.h"
#include "game/ui/OnceAFrame.h"
#include "game/ui/UIWidgetBounds.h"

// The menu's shop page and the scheduler of its offer queue. A set starts 36 to 50 hours after the previous
// one on the trusted game clock ("promoFilas": -1 none yet, 0 the first, then 1 to 7 and round to 1 again)
// and stays live for 24 hours; the sets with a card (1, 3, 4, 5, 7) offer one item, free or for gems. The
// live card is also the cover offer: the home's offer button and its countdown, the offer popup, the shop
// tab's badge and countdown. The queue moves only when it is checked (page start, an item taken, the popup
// closed).
class ControlaPromocoes : public engine::Behaviour {
  public:
    static constexpr int kFilas = 7;
    static constexpr float kCardSeparation = 32.0f;

    // The first page to wake up.
    static engine::Ref<ControlaPromocoes> Instance;

    // The set cards (sets 2 and 6 have a card that never shows; set 0 has none).
    engine::Ref<engine::GameObject> fila1, fila2, fila3, fila4, fila5, fila6, fila7;

    // The item of sets 1, 3, 5, 7 (free) and 4 (gems): button sprite, label, collider, check, glow,
    // particles.
    engine::Ref<engine::ui::Sprite> fila1BotaoCompra1, fila3BotaoCompra1, fila5BotaoCompra1,
        fila7BotaoCompra1, fila4BotaoCompra1;
    engine::Ref<engine::ui::Label> fila1Texto1, fila3Texto1, fila5Texto1, fila7Texto1, fila4Texto1;
    engine::Ref<engine::ui::TapArea> fila1Col1, fila3Col1, fila5Col1, fila7Col1, fila4Col1;
    engine::Ref<engine::GameObject> fila1Check1, fila3Check1, fila5Check1, fila7Check1, fila4Check1;
    engine::Ref<engine::GameObject> fila1Brilho1, fila3Brilho1, fila5Brilho1, fila7Brilho1, fila4Brilho1;
    engine::Ref<engine::GameObject> fila1Particula1, fila3Particula1, fila5Particula1, fila7Particula1,
        fila4Particula1;
    // The amount labels: gems of sets 1, 3, 7, gold of set 5; gold and drone cells ("x50") of set 4.
    engine::Ref<engine::ui::Label> fila1Quantidade, fila3Quantidade, fila5Quantidade, fila7Quantidade;
    engine::Ref<engine::ui::Label> fila4OuroTexto, fila4DronesTexto;
    // Beside the set-4 item's price; hidden once the item is taken.
    engine::Ref<engine::GameObject> fila4IconeGema;

    // The amounts the cards show (the items pay fixed amounts of their own; the scene keeps them in line).
    int32_t fila1GemaGratis = 0;
    int32_t fila3GemaGratis = 0;
    int32_t fila7GemaGratis = 0;
    int32_t fila5OuroGratis = 0;
    int32_t fila4Ouro = 0;
    int32_t fila4Drones = 0;

    // The gem chests of sets 3 and 7 (the free item switches them on).
    engine::Ref<engine::GameObject> fila3Bau1, fila7Bau1;

    engine::Ref<engine::GameObject> cabecalhoFila;
    engine::Ref<SpecialOfferTimer> timerFila;
    engine::Ref<engine::GameObject> botaoPromoCapa;
    engine::Ref<SpecialOfferTimer> timerFilaBotaoCapa;
    engine::Ref<SpecialOfferTimer> timerBotaoMenu;
    engine::Ref<engine::GameObject> travaOffline;

    std::vector<engine::Ref<UIWidgetBounds>> _allCards;
    float _cardSeparation = kCardSeparation;
    bool _repositionNeedsSorting = true;
    engine::Ref<engine::ui::CenterOnChild> _centralizeScroll;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the next set; whether a card is live afterwards.
    bool CriaNovaPromoFila();
    // Shows the current set's card in its state and starts the next set when due; whether a card is live.
    bool VerificaPromosFila();
    // One item of the current set was taken; whether a card is still live.
    bool AtualizaPromoFilas();

    bool hasPromoFilaOffer() const { return static_cast<bool>(PromoFilaOfferObject); }
    engine::GameObject* promoFilaOfferObject() const { return PromoFilaOfferObject.get(); }
    // "tempoFimPromo", or the game clock's reading when it is missing.
    engine::DateTime PromoFilaEndDateTime() const;
    // The cover offer is the live queue card.
    bool hasOfferCapa() const { return hasPromoFilaOffer(); }
    engine::GameObject* PromoOfferCapaObject() const { return promoFilaOfferObject(); }
    engine::DateTime PromoOfferCapaEndDateTime() const { return PromoFilaEndDateTime(); }
    bool boughtPromoFila() const { return _boughtPromoFila; }

    // Scrolls the page to the cover offer's card; while the page is switched off (far in the pager), once it
    // shows and is laid out.
    void CenterOnSpecialOffer();
    // The page shows again: its widgets count for the layout once more.
    void PaginaHabilitada();
    // Trusted time is known: the offline lock goes.
    void EscondeTravaOffline();

    // Through the coalescers (one run on the next frame however often asked).
    void RefreshPromoCapaImmediate();
    void RepositionItemsImmediate();
    void ScheduleReposition();
    void ScheduleRefreshPromoCapa();

    // The saved set; a value outside -1 to 7 is logged and read as kFilaInvalida: no card, and set 1 next.
    static constexpr int32_t kFilaInvalida = kFilas + 1;
    static int32_t FilaSalva();
    // The trusted game clock is known.
    static bool Online();
    static engine::DateTime Agora();

  private:
    struct Item {
        engine::ui::Sprite* botao;
        engine::ui::Label* texto;
        engine::ui::TapArea* col;
        engine::GameObject* check;
        engine::GameObject* brilho;
        engine::GameObject* particula;
    };
    Item ItemDaFila(int fila) const;
    engine::GameObject* Cartao(int fila) const;
    void MostraItem(int fila, bool comprado);
    void EscreveQuantidades();
    void MostraCartao(int fila);

    engine::Ref<engine::GameObject> PromoFilaOfferObject;
    bool _boughtPromoFila = false;
    bool _centrarAoMostrar = false;
    std::unique_ptr<OnceAFrame> _repositionItems;
    std::unique_ptr<OnceAFrame> _refreshPromoCapaButton;
};
