/*
 * Opens the promotion popup over the shop page and follows it through showing, taking an item and
 * closing. The popup holds a copy of the page's live card, so a purchase first updates the page
 * with AtualizaPromoFilas, and the result passed to UpdatePromptAfterPromoBought decides between a
 * fresh copy and closing. Closing clears promoCapa and then checks the queue again. Each test
 * prepares the save and calls Menu before it opens anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PromocoesFixture.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/Widget.h"
#include "game/ui/BackAndroid.h"

namespace {

using engine::DateTime;
using engine::GameObject;

class PromptPromoTest : public PromocoesTest {
  protected:
    // Every item button the shop's cards are built with, and its set.
    void RegistraBotoes() {
        // Has to be registered before Menu, because the hook is called while the cards are being
        // built. It is called again for the buttons of a popup's copy, so botoes_ holds both
        // kinds.
        game::RegistraBotaoDeItemDaLoja([this](GameObject& botao, int fila) {
            botoes_.emplace_back(engine::Ref<GameObject>(&botao), fila);
        });
    }
    void Abre(ControlaPromptPromo::ShowType tipo = ControlaPromptPromo::ShowType::open) {
        // The offer's object is dereferenced, so the saved set must have a live card.
        popup_->Show(*loja_->PromoOfferCapaObject(), tipo, loja_->PromoOfferCapaEndDateTime());
        Frame();
    }
    // Gives null both when there is no copy and when the path is not found in it.
    engine::Transform* Copia(const char* caminho) const {
        auto* copia = popup_->promoClone();
        return copia ? copia->transform().Find(caminho) : nullptr;
    }

    std::vector<std::pair<engine::Ref<GameObject>, int>> botoes_;
};

TEST_F(PromptPromoTest, ShowsACopyOfTheLiveCardWithItsCountdownAndClosesClearingTheFlag) {
    Fila(1, 0, 5.0, 30.0);
    // Set to 1 so that the 0 read after Close shows that closing cleared it.
    Save().Save<int32_t>("promoCapa", 1);
    Menu(true);
    Abre(ControlaPromptPromo::ShowType::click_home);
    EXPECT_EQ(Eventos("special_offer_show"), 1);
    EXPECT_EQ(ShowType(), "click_home");
    EXPECT_EQ(ControlaPromptPromo::OpenedInstance.get(), popup_);
    auto* copia = popup_->promoClone();
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->transform().parent(), popup_->container.get());
    // Its top edge sits on the anchor once the container has grown in.
    Frames(30);
    // Corner 1 lies on the top edge. It is measured after the frames above, since a container
    // still growing would give another height.
    const auto* w = copia->GetComponent<engine::ui::Widget>();
    EXPECT_NEAR(w->worldCorners()[1].y, popup_->cardPosition->position().y, 0.01f);
    EXPECT_FALSE(popup_->_timer->_label->text().empty());
    EXPECT_TRUE(popup_->_timer->counting());

    popup_->Close();
    EXPECT_EQ(Eventos("special_offer_close"), 1);
    EXPECT_EQ(Save().Load<int32_t>("promoCapa", 1), 0);
    EXPECT_FALSE(popup_->gameObject().activeSelf());
    EXPECT_FALSE(ControlaPromptPromo::OpenedInstance);
    // Closing hides the popup at once, but the copy is gone only after a frame, so these two
    // checks wait for it.
    Frame();
    EXPECT_EQ(popup_->promoClone(), nullptr);
    EXPECT_EQ(popup_->container->childCount(), 0);
}

TEST_F(PromptPromoTest, ClosingLetsTheQueueMoveOn) {
    Fila(1, 0, 5.0, 30.0);
    Menu(true);
    Abre();
    // The set ended 30 hours ago and the next could start an hour ago, so the check made by Close
    // moves the queue from 1 to 2.
    Save().Save("tempoFimPromo", ControlaPromocoes::Agora().AddHours(-30));
    Save().Save("tempoNovaPromo", ControlaPromocoes::Agora().AddHours(-1));
    popup_->Close();
    EXPECT_EQ(Save().Load<int32_t>("promoFilas", -1), 2);
    // The new set wants its popup at the next menu start.
    EXPECT_EQ(Save().Load<int32_t>("promoCapa", 0), 1);
}

TEST_F(PromptPromoTest, AFreeItemTakenInThePopupShowsTakenInANewCopy) {
    RegistraBotoes();
    Fila(1, 0, 5.0, 30.0);
    Menu(true);
    Abre();
    auto* botao = Copia("Item1/Botao");
    ASSERT_NE(botao, nullptr);
    // The shop's buttons are on the copy too, so its item takes a tap as the page's does.
    bool naCopia = false;
    for (const auto& [b, fila] : botoes_)
        if (b.get() == &botao->gameObject()) naCopia = fila == 1;
    EXPECT_TRUE(naCopia);
    EXPECT_TRUE(botao->gameObject().GetComponent<engine::ui::TapArea>()->enabled());

    // Set 1 stays live after its item is taken, so true is passed on and the popup stays open with
    // a new copy.
    ControlaPromptPromo::UpdatePromptAfterPromoBought(loja_->AtualizaPromoFilas());
    Frame();
    EXPECT_TRUE(popup_->gameObject().activeSelf());
    ASSERT_NE(Copia("Item1/Check"), nullptr);
    EXPECT_TRUE(Copia("Item1/Check")->gameObject().activeSelf());
    EXPECT_FALSE(Copia("Item1/Botao")->gameObject().GetComponent<engine::ui::TapArea>()->enabled());
    EXPECT_EQ(Copia("Item1/Botao/Texto")->gameObject().GetComponent<engine::ui::Label>()->text(),
              engine::Localization::Get("comprado"));
    EXPECT_EQ(popup_->container->childCount(), 1) << "the old copy is gone";
}

TEST_F(PromptPromoTest, TakingTheSet4ItemClosesThePopup) {
    Fila(4, 0, 5.0, 30.0);
    Save().Save<int32_t>("promoCapa", 1);
    Menu(true);
    Abre();
    // For set 4 AtualizaPromoFilas returns false, which closes the popup through the same path as
    // Close: event logged, flag cleared.
    ControlaPromptPromo::UpdatePromptAfterPromoBought(loja_->AtualizaPromoFilas());
    EXPECT_FALSE(popup_->gameObject().activeSelf());
    EXPECT_EQ(Eventos("special_offer_close"), 1);
    EXPECT_EQ(Save().Load<int32_t>("promoCapa", 1), 0);
    // Without an open popup nothing happens.
    ControlaPromptPromo::UpdatePromptAfterPromoBought(true);
    EXPECT_FALSE(popup_->gameObject().activeSelf());
}

TEST_F(PromptPromoTest, TheBackKeyClosesThePopupAsItsCloseButtonDoes) {
    Save().Save<int32_t>("tutorial", 61);
    Fila(3, 0, 5.0, 30.0);
    Save().Save<int32_t>("promoCapa", 1);
    Menu(true);
    auto& back = GameObject::Create("BackAndroid").AddComponent<BackAndroid>();
    Abre();
    back.Voltar();
    EXPECT_FALSE(popup_->gameObject().activeSelf());
    EXPECT_EQ(Eventos("special_offer_close"), 1);
    EXPECT_EQ(Save().Load<int32_t>("promoCapa", 1), 0);
}

TEST_F(PromptPromoTest, TheSettlementOpensTheLiveOfferWithItsShowType) {
    Fila(5, 0, 5.0, 30.0);
    Menu(true);
    // Building the shop fills these hooks. The first operand guards against calling an empty
    // function.
    ASSERT_TRUE(ServicosDoRetorno::temPromoFila && ServicosDoRetorno::temPromoFila());
    ServicosDoRetorno::mostraPromoFila();
    EXPECT_EQ(ShowType(), "open");
    // The source is the page's own card, not the copy made from it.
    EXPECT_EQ(popup_->promoSource(), loja_->fila5.get());
    popup_->Close();
    ServicosDoRetorno::mostraOfertaCapa();
    EXPECT_EQ(ShowType(), "click_home");
    // The count covers both openings, one through each hook.
    EXPECT_EQ(Eventos("special_offer_show"), 2);
}

}  // namespace
