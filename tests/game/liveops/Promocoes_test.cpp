/*
 * Checks the promotion queue against saved times and the clock: first a table of saves as the page
 * finds them at its start, then single tests that change the save while the page is open. Each
 * test prepares the save, calls Menu, and compares the saved set number with the card on the page.
 * The two are checked apart because the queue can stand at a set that shows no card. The last
 * tests measure how the cards are stacked in their column and how the page scrolls to the live
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "PromocoesFixture.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/menus/ControlaMenu.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// ---- The queue on the clock ------------------------------------------------------------------------------

struct CasoFila {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* nome;
    bool online;
    int jogadas;
    // A fila of -1 means that the queue has not started. comprado is 1 once the set's item has
    // been taken.
    int fila, comprado;
    std::optional<double> fimHoras, novaHoras;  // none: no times saved
    int filaDepois;
    int cartao;  // shown on the page, 0 none
    // viva is expected of the offer, the home button and the timer alike. itemComprado is looked
    // at just for card 1. novaFila tells whether the page start itself began a set, and so picks
    // the checks on times and flags.
    bool viva, itemComprado, novaFila;
};

// PromocoesTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class FilaDePromocoes : public PromocoesTest, public testing::WithParamInterface<CasoFila> {};

TEST_P(FilaDePromocoes, PageStart) {
    const CasoFila& c = GetParam();
    Save().Save<int32_t>("qtdJogadas", c.jogadas);
    Save().Save<int32_t>("promoFilas", c.fila);
    Save().Save<int32_t>("promoFilasComprado", c.comprado);
    // Saved as true beforehand, so that finding false later proves a new set cleared it.
    Save().Save("viuPromo", true);
    if (c.fimHoras) Save().Save("tempoFimPromo", DateTime::UtcNow().AddHours(*c.fimHoras));
    if (c.novaHoras) Save().Save("tempoNovaPromo", DateTime::UtcNow().AddHours(*c.novaHoras));
    Menu(c.online);

    // The fallback -99 is expected by no row, so a missing key can't pass for the -1 of a queue
    // that has not started.
    EXPECT_EQ(Save().Load<int32_t>("promoFilas", -99), c.filaDepois);
    EXPECT_EQ(CartaoVisivel(), c.cartao);
    EXPECT_EQ(loja_->hasPromoFilaOffer(), c.viva);
    EXPECT_EQ(Ativo(loja_->botaoPromoCapa), c.viva);
    EXPECT_EQ(loja_->timerFila->counting(), c.viva);
    // The offline cover follows the clock alone, whatever the queue holds.
    EXPECT_EQ(Ativo(loja_->travaOffline), !c.online);
    if (c.cartao == 1) {
        EXPECT_EQ(Ativo(loja_->fila1Check1), c.itemComprado);
        EXPECT_EQ(loja_->fila1Col1->enabled(), !c.itemComprado);
    }
    // The times were saved a moment before agora is read, so the differences come out slightly
    // short: one second later, 24 hours read as 23.9997. The tolerance of 0.01 hours allows 36
    // seconds.
    if (c.novaFila) {
        const DateTime agora = ControlaPromocoes::Agora();
        const double fim = (Save().Load<DateTime>("tempoFimPromo", {}) - agora).TotalHours();
        const double nova = (Save().Load<DateTime>("tempoNovaPromo", {}) - agora).TotalHours();
        EXPECT_NEAR(fim, 24.0, 0.01);
        // With the end at 24 hours and the next start at 36 to 50, a pause of 12 to 26 hours
        // without an offer follows each new set.
        EXPECT_GE(nova, 36.0 - 0.01);
        EXPECT_LE(nova, 50.0);
        EXPECT_NEAR(nova, std::round(nova), 0.01) << "whole hours";
        // A new set must not inherit the taken mark: the row NextSetAfterTheWait starts with
        // comprado at 1 and has to end with 0.
        EXPECT_EQ(Save().Load<int32_t>("promoFilasComprado", -1), 0);
        EXPECT_EQ(Save().Load<int32_t>("promoCapa", 0), 1);
        EXPECT_FALSE(Save().Load<bool>("viuPromo", true));
    } else {
        EXPECT_TRUE(Save().Load<bool>("viuPromo", false));
    }
}

// The two times decide the row. With 5 and 30 the set is running; with -2 and 10 it has ended but
// the next may not begin; with -20 and -1 the wait is over, so 3 becomes 4 and 7 becomes 1.
// Offline the same -20 and -1 leave the set where it is, while the very first start, from -1 to 0,
// needs no trusted clock.
INSTANTIATE_TEST_SUITE_P(
    Table, FilaDePromocoes,
    testing::Values(
        //       name                 online runs set  taken end    new   after card live  taken  new
        CasoFila{"FourRuns", true, 4, -1, 0, {}, {}, -1, 0, false, false, false},
        CasoFila{"FifthRunStartsSetZero", true, 5, -1, 0, {}, {}, 0, 0, false, false, true},
        CasoFila{"Set1Live", true, 9, 1, 0, 5.0, 30.0, 1, 1, true, false, false},
        CasoFila{"Set1Taken", true, 9, 1, 1, 5.0, 30.0, 1, 1, true, true, false},
        CasoFila{"Set4Live", true, 9, 4, 0, 5.0, 30.0, 4, 4, true, false, false},
        CasoFila{"Set4TakenOnAnEarlierPage", true, 9, 4, 1, 5.0, 30.0, 4, 0, false, false, false},
        CasoFila{"Set2HasNoCard", true, 9, 2, 0, 5.0, 30.0, 2, 0, false, false, false},
        CasoFila{"WaitingForTheNext", true, 9, 5, 0, -2.0, 10.0, 5, 0, false, false, false},
        CasoFila{"NextSetAfterTheWait", true, 9, 3, 1, -20.0, -1.0, 4, 4, true, false, true},
        CasoFila{"SevenWrapsToOne", true, 9, 7, 1, -20.0, -1.0, 1, 1, true, false, true},
        CasoFila{"OfflineHoldsTheQueue", false, 9, 1, 0, -20.0, -1.0, 1, 0, false, false, false},
        CasoFila{"OfflineStillStartsSetZero", false, 5, -1, 0, {}, {}, 0, 0, false, false, true},
        CasoFila{"SavedSetAboveSeven", true, 9, 12, 0, 5.0, 30.0, 12, 0, false, false, false},
        CasoFila{"SavedSetBelowMinusOneRestartsAtOne", true, 9, -4, 0, -20.0, -1.0, 1, 1, true, false, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(PromocoesTest, EachEndOfTheClockIsExclusive) {
    Fila(1, 0, 5.0, 30.0);
    Menu(true);
    ASSERT_TRUE(loja_->hasPromoFilaOffer());
    // The exact edges below can be hit only while Agora keeps returning this value, so no frame is
    // run between this reading and the checks.
    const DateTime agora = ControlaPromocoes::Agora();

    // Exactly at its end the set has ended.
    Save().Save("tempoFimPromo", agora);
    Save().Save("tempoNovaPromo", agora + TimeSpan::FromHours(1));
    EXPECT_FALSE(loja_->VerificaPromosFila());
    EXPECT_EQ(CartaoVisivel(), 0);
    // Exactly at the next one's earliest start it has not begun.
    Save().Save("tempoNovaPromo", agora);
    EXPECT_FALSE(loja_->VerificaPromosFila());
    EXPECT_EQ(Save().Load<int32_t>("promoFilas", -1), 1);
    // A tick later it has.
    Save().Save("tempoNovaPromo", agora - TimeSpan(1));
    // The result tells whether an offer is live, not whether the queue moved: it goes from 1 to 2
    // here, and set 2 has no card.
    EXPECT_FALSE(loja_->VerificaPromosFila());
    EXPECT_EQ(Save().Load<int32_t>("promoFilas", -1), 2);
}

TEST_F(PromocoesTest, TakingAFreeItemKeepsItsCardLiveAndShownTaken) {
    Fila(1, 0, 5.0, 30.0);
    Menu(true);
    // True because set 1 stays live after its item is taken, unlike set 4 in the next test.
    EXPECT_TRUE(loja_->AtualizaPromoFilas());
    EXPECT_EQ(Save().Load<int32_t>("promoFilasComprado", 0), 1);
    EXPECT_EQ(CartaoVisivel(), 1);
    EXPECT_TRUE(Ativo(loja_->fila1Check1));
    EXPECT_FALSE(loja_->fila1Col1->enabled());
    EXPECT_FALSE(Ativo(loja_->fila1Brilho1));
    EXPECT_FALSE(Ativo(loja_->fila1Particula1));
    EXPECT_EQ(loja_->fila1Texto1->text(), engine::Localization::Get("comprado"));
    EXPECT_NE(loja_->fila1BotaoCompra1->color(), engine::Color::white);
    Frame();
    EXPECT_TRUE(Ativo(loja_->botaoPromoCapa));
}

TEST_F(PromocoesTest, TheSet4ItemStaysInViewTakenButIsNoLongerLive) {
    Fila(4, 0, 5.0, 30.0);
    Menu(true);
    EXPECT_EQ(loja_->fila4OuroTexto->text(), std::to_string(game::kFila4Ouro));
    EXPECT_EQ(loja_->fila4DronesTexto->text(), "x" + std::to_string(game::kFila4Drones));
    // Taking the item ends the offer, yet the card stays on this page. A page built afterwards
    // leaves it out, as the row Set4TakenOnAnEarlierPage shows.
    EXPECT_FALSE(loja_->AtualizaPromoFilas());
    EXPECT_EQ(CartaoVisivel(), 4);
    EXPECT_TRUE(Ativo(loja_->fila4Check1));
    EXPECT_FALSE(loja_->fila4Col1->enabled());
    EXPECT_FALSE(Ativo(loja_->fila4IconeGema));
    // With the gem icon hidden, the label moves to the centre of its parent's space.
    EXPECT_EQ(loja_->fila4Texto1->transform().localPosition(), engine::Vector3::zero);
    EXPECT_EQ(loja_->fila4Texto1->text(), engine::Localization::Get("comprado"));
    Frame();
    EXPECT_FALSE(Ativo(loja_->botaoPromoCapa));
    EXPECT_FALSE(loja_->timerFila->counting());
    EXPECT_EQ(loja_->timerFila->_label->text(), "");
}

TEST_F(PromocoesTest, ASetThatEndsWhileThePageIsOpenTakesItsCardAway) {
    Fila(1, 0, 5.0, 30.0);
    Menu(true);
    ASSERT_EQ(CartaoVisivel(), 1);
    // The next start is still about 30 hours away, so the queue can't advance and the page is left
    // without a card.
    Save().Save("tempoFimPromo", ControlaPromocoes::Agora() - TimeSpan::FromMinutes(1));
    EXPECT_FALSE(loja_->VerificaPromosFila());
    EXPECT_EQ(CartaoVisivel(), 0);
}

TEST_F(PromocoesTest, TheFirstSetStartedOfflineShowsOnceTheClockIsTrusted) {
    Save().Save<int32_t>("qtdJogadas", 5);
    Menu(false);
    EXPECT_EQ(Save().Load<int32_t>("promoFilas", -9), 0);
    EXPECT_TRUE(Ativo(loja_->travaOffline));
    EXPECT_FALSE(Ativo(loja_->fila1Particula1));
    // The page was built offline; the server's answer must reach it through the running frames,
    // without building the menu again.
    GerenciaTempo::Instance->RefreshServerTime();
    transport_->Answer(200, DateTime::UtcNow().ToWebDateString());
    Frames(5);
    EXPECT_FALSE(Ativo(loja_->travaOffline));
    // Set 0 has no card; the next check after its wait brings set 1.
    Save().Save("tempoFimPromo", ControlaPromocoes::Agora() - TimeSpan::FromHours(30));
    Save().Save("tempoNovaPromo", ControlaPromocoes::Agora() - TimeSpan::FromHours(1));
    EXPECT_TRUE(loja_->VerificaPromosFila());
    EXPECT_EQ(CartaoVisivel(), 1);
}

TEST_F(PromocoesTest, ANewSetShowsTheShopTabBadge) {
    Save().Save<int32_t>("qtdJogadas", 5);
    engine::GameObject* fundo = nullptr;
    engine::Transform* balao = nullptr;
    // The bar must exist before the shop is built, since the page start is what begins the new
    // set. The background starts inactive and the balloon at scale zero, so both checks show a
    // change.
    Menu(true, [&] {
        auto& barra = engine::GameObject::Create("BarraMenu");
        auto& menu = barra.AddComponent<ControlaMenu>();
        fundo = &engine::GameObject::Create("Fundo5", false, &barra.transform());
        balao = &engine::GameObject::Create("Balao5", true, &barra.transform()).transform();
        balao->setLocalScale(engine::Vector3::zero);
        menu.fundo5 = fundo;
        menu.balao5 = balao;
    });
    EXPECT_TRUE(fundo->activeSelf());
    EXPECT_EQ(balao->localScale(), engine::Vector3::one);
}

// ---- The column ------------------------------------------------------------------------------------------

TEST_F(PromocoesTest, TheColumnFollowsSiblingOrderAndClosesTheGapOfHiddenCards) {
    Fila(5, 0, 5.0, 30.0);
    Menu(true);
    auto* cabecalho = loja_->cabecalhoFila.get();
    auto* cartao = loja_->fila5.get();
    ASSERT_TRUE(Ativo(cabecalho));
    ASSERT_TRUE(Ativo(cartao));
    const float alturaCabecalho = cabecalho->GetComponent<UIWidgetBounds>()->CalculateBounds().size().y;
    const float alturaCartao = cartao->GetComponent<UIWidgetBounds>()->CalculateBounds().size().y;
    // The gold packs' place holds nothing yet: it takes no room.
    auto* ouro = cartao->transform().parent()->Find("Ouro");
    ASSERT_NE(ouro, nullptr);
    // The sprite is 300 high with its pivot at the top, but it takes no part in the layout until
    // it is added to the bounds' _widgets further down.
    auto& pacote = ouro->gameObject().AddComponent<engine::ui::Sprite>();
    pacote.setSize(1300, 300);
    pacote.setPivot(engine::ui::Pivot::Top);

    // Listed out of order: the sort goes by the place among siblings.
    std::reverse(loja_->_allCards.begin(), loja_->_allCards.end());
    // The reversed list is put back in order only if this flag asks for a sort.
    loja_->_repositionNeedsSorting = true;
    loja_->RepositionItemsImmediate();
    EXPECT_FLOAT_EQ(cabecalho->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(cartao->transform().localPosition().y,
                    -(alturaCabecalho + ControlaPromocoes::kCardSeparation));
    EXPECT_FLOAT_EQ(ouro->localPosition().y, 0.0f) << "skipped";

    ouro->gameObject().GetComponent<UIWidgetBounds>()->_widgets.push_back(&pacote);
    loja_->RepositionItemsImmediate();
    // Places run downwards from 0, each below the heights and separations before it. With a header
    // of 100, a card of 400 and a separation of 20, this one lies at -540, and at -120 once the
    // card is hidden.
    EXPECT_FLOAT_EQ(ouro->localPosition().y,
                    -(alturaCabecalho + alturaCartao + 2 * ControlaPromocoes::kCardSeparation));
    cartao->SetActive(false);
    loja_->RepositionItemsImmediate();
    EXPECT_FLOAT_EQ(ouro->localPosition().y, -(alturaCabecalho + ControlaPromocoes::kCardSeparation));
}

TEST_F(PromocoesTest, CenteringOnTheOfferBringsItsCardToTheMiddleOfThePageOnceItShows) {
    Fila(7, 0, 5.0, 30.0);
    Menu(true);
    auto* cartao = loja_->fila7.get();
    auto* painel = cartao->transform().parent()->parent()->gameObject().GetComponent<engine::ui::Panel>();
    ASSERT_NE(painel, nullptr);
    const float antes =
        std::abs(cartao->GetComponent<UIWidgetBounds>()->GetWorldCenter().y - painel->worldClipCenter().y);
    // The card must start well off the middle, or the final check would pass without any
    // scrolling.
    ASSERT_GT(antes, 50.0f);
    // Asked while the page is switched off (far in the pager), it waits for the page to show.
    auto& pagina = telas_.loja->GetChild(0)->gameObject();
    pagina.SetActive(false);
    // The request has to be remembered: two frames pass with the page off before it is switched on
    // and given 120 frames to scroll.
    loja_->CenterOnSpecialOffer();
    Frames(2);
    pagina.SetActive(true);
    Frames(120);
    EXPECT_NEAR(cartao->GetComponent<UIWidgetBounds>()->GetWorldCenter().y, painel->worldClipCenter().y,
                2.0f);
}

}  // namespace
