#include <gtest/gtest.h>

#include <string>

#include "PromocoesFixture.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TapArea.h"
#include "engine/ui/UiDriver.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/liveops/GerenciaCompraEmGemas.h"
#include "game/scenes/liveops/LojaOuroMenu.h"

namespace {

using engine::GameObject;

// The shop page with its items paid as the menu pays them, over the three wallets of the save.
class ItensDaLojaTest : public PromocoesTest {
  protected:
    static constexpr const char* kItens = "Menu/Loja/Loja/Painel/Itens/";

    void Abre(int ouro, int gemas) {
        Save().Save<int32_t>("ouro", ouro);
        Save().Save<int32_t>("gemas", gemas);
        Save().Save<int32_t>("droneCells", 0);
        Menu(true, [] {
            auto& carteiras = GameObject::Create("Carteiras");
            GameObject::Create("Ouro", true, &carteiras.transform()).AddComponent<ControlaOuro>();
            GameObject::Create("Gemas", true, &carteiras.transform()).AddComponent<ControlaGemas>();
            GameObject::Create("Drones", true, &carteiras.transform()).AddComponent<ControlaDroneCells>();
            game::RegistraItensDaLoja();
            // A second call adds nothing: one payment a tap.
            game::RegistraItensDaLoja();
        });
        loja_->CenterOnSpecialOffer();
        Frames(2);
    }
    static bool Toca(int fila) {
        return engine::ui::UiDriver::Click(std::string(kItens) + "Fila" + std::to_string(fila) +
                                           "/Item1/Botao");
    }
    static int Ouro() { return Save().Load<int32_t>("ouro", 0); }
    static int Gemas() { return Save().Load<int32_t>("gemas", 0); }
    static int Drones() { return Save().Load<int32_t>("droneCells", 0); }
    static int Comprados() { return Save().Load<int32_t>("promoFilasComprado", 0); }
    // The set-4 item's payment on the popup's copy of the card.
    GerenciaCompraEmGemas* CompraNaCopia() const {
        auto* copia = popup_->promoClone();
        auto* botao = copia ? copia->transform().Find("Item1/Botao") : nullptr;
        return botao ? botao->gameObject().GetComponent<GerenciaCompraEmGemas>() : nullptr;
    }
};

struct CasoGratis {
    int fila;
    int gemas, ouro;  // added to the wallets
    bool bau3, bau7;
};

class ItemGratis : public ItensDaLojaTest, public testing::WithParamInterface<CasoGratis> {};

// Each free item pays its fixed prize whatever its card says, once: the card stays live, shown taken.
TEST_P(ItemGratis, PaysItsPrizeOnceAndShowsTaken) {
    const CasoGratis& c = GetParam();
    Fila(c.fila, 0, 5.0, 30.0);
    Abre(100, 10);
    auto& bau3 = GameObject::Create("BauPromo3", false);
    auto& bau7 = GameObject::Create("BauPromo7", false);
    loja_->fila3Bau1 = &bau3;
    loja_->fila7Bau1 = &bau7;
    // The labels may say anything: the prize is the item's own.
    loja_->fila1GemaGratis = 99;
    loja_->fila5OuroGratis = 99;

    ASSERT_TRUE(Toca(c.fila));
    EXPECT_FALSE(Toca(c.fila)) << "a taken item takes no second tap";
    EXPECT_EQ(Gemas(), 10 + c.gemas);
    EXPECT_EQ(Ouro(), 100 + c.ouro);
    EXPECT_EQ(bau3.activeSelf(), c.bau3);
    EXPECT_EQ(bau7.activeSelf(), c.bau7);
    EXPECT_EQ(Comprados(), 1);
    EXPECT_TRUE(loja_->hasPromoFilaOffer());
    auto* texto = engine::ui::UiDriver::Find(std::string(kItens) + "Fila" + std::to_string(c.fila) +
                                             "/Item1/Botao/Texto");
    EXPECT_EQ(texto->GetComponent<engine::ui::Label>()->text(), engine::Localization::Get("comprado"));
}

INSTANTIATE_TEST_SUITE_P(Filas, ItemGratis,
                         testing::Values(CasoGratis{1, 3, 0, false, false}, CasoGratis{3, 0, 0, true, false},
                                         CasoGratis{5, 0, 1000, false, false},
                                         CasoGratis{7, 0, 0, false, true}),
                         [](const auto& caso) { return "Fila" + std::to_string(caso.param.fila); });

TEST_F(ItensDaLojaTest, TheSet4ItemPaysGoldAndDroneCellsForGemsOnce) {
    Fila(4, 0, 5.0, 30.0);
    Abre(100, 50);
    ASSERT_TRUE(Toca(4));
    Toca(4);
    EXPECT_EQ(Gemas(), 50 - game::kFila4Gemas);
    EXPECT_EQ(Ouro(), 100 + game::kFila4Ouro);
    EXPECT_EQ(Drones(), GerenciaCompraEmGemas::kCelulasOferta);
    EXPECT_EQ(Comprados(), 1);
    EXPECT_FALSE(loja_->hasPromoFilaOffer());
    EXPECT_FALSE(loja_->fila4Col1->enabled());
}

TEST_F(ItensDaLojaTest, TheSet4ItemShortOfGemsPaysNothing) {
    Fila(4, 0, 5.0, 30.0);
    Abre(100, game::kFila4Gemas - 1);
    ASSERT_TRUE(Toca(4));
    EXPECT_EQ(Gemas(), game::kFila4Gemas - 1);
    EXPECT_EQ(Ouro(), 100);
    EXPECT_EQ(Drones(), 0);
    EXPECT_EQ(Comprados(), 0);
    EXPECT_TRUE(loja_->hasPromoFilaOffer());
}

// The popup's copy of the set-4 card pays once however often it is tapped before it goes, and the popup
// closes as the card is no longer live; the page's item then takes no tap.
TEST_F(ItensDaLojaTest, TheSet4CopyInThePopupPaysOnceAndClosesThePopup) {
    Fila(4, 0, 5.0, 30.0);
    Save().Save<int32_t>("promoCapa", 1);
    Abre(100, 50);
    popup_->Show(*loja_->PromoOfferCapaObject(), ControlaPromptPromo::ShowType::open,
                 loja_->PromoOfferCapaEndDateTime());
    Frame();
    auto* compra = CompraNaCopia();
    ASSERT_NE(compra, nullptr);
    compra->Comprar();
    compra->Comprar();
    EXPECT_FALSE(compra->col->enabled());
    EXPECT_FALSE(popup_->gameObject().activeSelf());
    EXPECT_EQ(Eventos("special_offer_close"), 1);
    EXPECT_EQ(Save().Load<int32_t>("promoCapa", 1), 0);
    Frame();
    EXPECT_FALSE(Toca(4));
    EXPECT_EQ(Gemas(), 50 - game::kFila4Gemas);
    EXPECT_EQ(Ouro(), 100 + game::kFila4Ouro);
    EXPECT_EQ(Drones(), GerenciaCompraEmGemas::kCelulasOferta);
    EXPECT_EQ(Comprados(), 1);
}

// Another set is live: a set-4 copy kept from before pays nothing.
TEST_F(ItensDaLojaTest, TheSet4ItemPaysNothingWhileAnotherSetIsLive) {
    Fila(4, 0, 5.0, 30.0);
    Abre(100, 50);
    popup_->Show(*loja_->PromoOfferCapaObject(), ControlaPromptPromo::ShowType::open,
                 loja_->PromoOfferCapaEndDateTime());
    Frame();
    Save().Save<int32_t>("promoFilas", 5);
    ASSERT_NE(CompraNaCopia(), nullptr);
    CompraNaCopia()->Comprar();
    EXPECT_EQ(Gemas(), 50);
    EXPECT_EQ(Drones(), 0);
    EXPECT_EQ(Comprados(), 0);
}

}  // namespace
