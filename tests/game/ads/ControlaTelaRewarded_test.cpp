/*
 * Follows the offer shown after a run, from the question through the paid video to collecting the
 * prize. Oferta() prepares the save and the hooks and opens the menu, and Tela() replaces the
 * randomly drawn offer with the wanted kind. Taps go through the UI driver by path, so a hidden or
 * blocked button fails the way it would for a player. The prize is paid on collecting and the
 * run's own gold when the screen closes, and much of the checking is that neither is paid twice.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/UiDriver.h"
#include "game/ads/ControlaTelaRewarded.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/runscreens/MenuRetornoFixture.h"
#include "game/ui/BackAndroid.h"

namespace {

using Premio = RetornoGameplay::Tipo;

// The three arguments of PremioOuro in order, then the expected result.
struct Ouro {
    int32_t sorteado, fase, ouroColetado, premio;
};

// The stage's prize is the draw plus draw x stage / 2, and the result is the larger of that and
// four times the run's gold. For 101 at stage 1 the half is 50, which gives 151. For 100 at stage
// 4 after 10 gold, 300 beats 40.
TEST(PrizeRollTest, TheGoldOfferGrowsWithTheStageAndIsAtLeastFourTimesTheRunsGold) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Ouro casos[] = {
        {100, 4, 300, 1200},    // 100 + 100 x 4 / 2 = 300, raised to 4 x 300
        {100, 4, 10, 300},      // the stage's prize stands
        {101, 1, 0, 151},       // integer division
        {kMax, 30, 0, kMax},    // past the 32-bit range: saturated, not wrapped
        {150, 30, kMax, kMax},  // 4 x a huge run
        {100, 0, -5, 100},      // a bad save's negative gold raises nothing
    };
    for (const auto& c : casos)
        EXPECT_EQ(ControlaTelaRewarded::PremioOuro(c.sorteado, c.fase, c.ouroColetado), c.premio)
            << c.sorteado << " at stage " << c.fase << " after " << c.ouroColetado;
}

// The menu as it ships after a run, with a video ready; the bridge's requests go to a stand-in.
class RewardedTest : public MenuRetornoTest {
  protected:
    // The wallet starts at 100 gold, the base of the sums in the tests. The hooks are set before
    // the menu opens because it decides on the offer while opening. The search is off, so a tap
    // asks for the video directly.
    void Oferta(int ouroColetado = 300, int fase = 4) {
        Jogador(100, fase);
        Saque(ouroColetado, 7, 0);
        ServicosDoRetorno::rewardedAdDisponivel = [](bool) { return true; };
        ServicosDoRetorno::rewardedAdBuscaLigada = [] { return false; };
        ServicosDoRetorno::mostraAd = [this](const std::string& p) { pedidos_.push_back(p); };
        Menu(true);
    }
    // The offer the settlement drew, made the given one (the draw is the engine's random value).
    ControlaTelaRewarded& Tela(Premio tipo) {
        // The drawn screen is hidden first so that two offers are never up together. Kind and
        // current screen are then changed together, since the payment later relies on both.
        auto& r = Retorno();
        r.tipo = tipo;
        auto* telaAtual = r.rewardAtual.get();
        if (telaAtual) telaAtual->SetActive(false);
        // Indexed by the numeric value of the kind, so this order must stay that of
        // RetornoGameplay::Tipo.
        const engine::Ref<engine::GameObject>* telas[] = {&r.rewardBoost, &r.rewardDrone, &r.rewardGemas,
                                                          &r.rewardOuro, &r.rewardBau};
        r.rewardAtual = *telas[static_cast<int>(tipo)];
        ServicosDoRetorno::mostraRewarded(*r.rewardAtual);
        return *r.rewardAtual->GetComponent<ControlaTelaRewarded>();
    }
    static std::string Caminho(const ControlaTelaRewarded& t, const char* filho) {
        return engine::ui::UiDriver::PathOf(t.gameObject()) + "/Container/" + filho;
    }
    // Gives the driver's reason why a tap is refused, for the failure messages.
    static std::string PorQue(const std::string& caminho) {
        std::string why;
        engine::ui::UiDriver::CanTap(caminho, &why);
        return why;
    }
    static bool Mostrado(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    std::vector<std::string> pedidos_;
};

TEST_F(RewardedTest, TheOfferComesUpAsAQuestionAndThePaidVideoTurnsItIntoTheCollectView) {
    Oferta();
    auto* atual = Retorno().rewardAtual.get();
    ASSERT_NE(atual, nullptr);
    EXPECT_TRUE(atual->activeInHierarchy()) << "the drawn offer's screen comes up with the offer";

    auto& t = Tela(Premio::ouro);
    Seconds(0.5);
    // Four times the run's 300 gold is 1200, which outweighs the stage's prize here, so the text
    // does not depend on the random draw.
    EXPECT_EQ(t.valorDadoTexto->text(), "x1200");
    EXPECT_EQ(t.cronometro->text(), "9");
    EXPECT_TRUE(Mostrado(t.assistir) && Mostrado(t.pergunta) && Mostrado(t.fechar));
    EXPECT_FALSE(Mostrado(t.coleta) || Mostrado(t.setas));
    EXPECT_FLOAT_EQ(t.boneco->height(), 750.0f);
    EXPECT_NEAR(t.container->localPosition().x, 0.0f, 1.0f);
    Seconds(1.0);
    EXPECT_EQ(t.cronometro->text(), "8") << "the settlement's countdown shows on the screen";

    ASSERT_TRUE(Toca(Caminho(t, "Botao"))) << PorQue(Caminho(t, "Botao"));
    EXPECT_EQ(pedidos_, std::vector<std::string>{"Game_Over"});

    // What the bridge's reward does.
    Retorno().VideoPago();
    // The same screen is reused: the question's parts go and the collect parts come, without
    // closing the offer in between.
    EXPECT_FALSE(Mostrado(t.assistir) || Mostrado(t.pergunta) || Mostrado(t.fechar));
    EXPECT_TRUE(Mostrado(t.coleta) && Mostrado(t.setas));
    EXPECT_FALSE(t.colFecha->enabled());
    EXPECT_FLOAT_EQ(t.boneco->height(), 512.0f);
    Seconds(0.5);
    EXPECT_NEAR(t.container->localPosition().x, 0.0f, 1.0f);

    // Collecting pays the prize, closes, and the close pays the run.
    ASSERT_TRUE(Toca(Caminho(t, "Botao"))) << PorQue(Caminho(t, "Botao"));
    // The second tap comes before the closing animation has ended, when the button could still be
    // hit, and must not pay again.
    EXPECT_FALSE(Toca(Caminho(t, "Botao"))) << "one collect";
    // Only the prize has been paid so far. The run's 300 gold follows when the screen has closed,
    // taking the wallet from 1300 to 1600.
    EXPECT_EQ(Ouro(), 100 + 1200);
    Seconds(0.5);
    EXPECT_FALSE(t.gameObject().activeSelf());
    EXPECT_EQ(Ouro(), 100 + 1200 + 300);
    // The run's gold is cleared once it is paid, so it cannot be added a second time.
    EXPECT_EQ(Chave("ouroColetado"), 0);
    Seconds(10.0);
    EXPECT_EQ(Ouro(), 1600) << "the countdown's end pays nothing more";
}

struct Carteira {
    const char* nome;
    Premio tipo;
    const char* chave;
    int antes, depois;
};

class RewardedWalletTest : public RewardedTest, public ::testing::WithParamInterface<Carteira> {};

// The prize pinned to 8; the boost pays the settlement's booster (0: Ultra) over the default stock of 5.
TEST_P(RewardedWalletTest, EachKindPaysItsOwnWallet) {
    const Carteira& c = GetParam();
    Oferta(0);
    auto& t = Tela(c.tipo);
    // Equal ends leave 8 as the only possible draw. A screen keeps the prize it has already drawn,
    // so jaDeu is cleared and the screen shown again to make it draw from the new range.
    t.valorDadoInicial = t.valorDadoFinal = 8;
    t.jaDeu = false;
    t.gameObject().SetActive(false);
    t.gameObject().SetActive(true);
    t.Inicia();
    Retorno().VideoPago();
    Seconds(0.5);
    // Checked after the video and before the tap: the video alone must not change the wallet.
    EXPECT_EQ(Chave(c.chave), c.antes);
    ASSERT_TRUE(Toca(Caminho(t, "Botao"))) << PorQue(Caminho(t, "Botao"));
    EXPECT_EQ(Chave(c.chave), c.depois);
}

// A value of -1 before means the key is not saved yet. The gems go 10 + 8 = 18, the cells start
// from 0, and the booster starts from its default of 5, so 5 + 8 = 13.
const Carteira kCarteiras[] = {
    {"Gems", Premio::gemas, "gemas", 10, 18},
    {"DroneCells", Premio::drone, "droneCells", -1, 8},
    {"Booster", Premio::boost, "qtdBoosterUltra", -1, 13},
};

INSTANTIATE_TEST_SUITE_P(Kinds, RewardedWalletTest, ::testing::ValuesIn(kCarteiras),
                         [](const ::testing::TestParamInfo<Carteira>& p) {
                             // This becomes part of the test's name, where GoogleTest accepts no
                             // spaces, so the names in the table are single words.
                             return std::string(p.param.nome);
                         });

TEST_F(RewardedTest, TheChestOpensItsLidAfterTheVideoAndPaysItsThreePrizes) {
    // No gold from the run, so the close adds nothing and the gold check sees the chest's prize
    // alone.
    Oferta(0);
    auto& t = Tela(Premio::bau);
    EXPECT_EQ(t.boneco.get(), nullptr);
    EXPECT_GE(t.valorDadoOuro, t.valorDadoInicialOuro);
    EXPECT_LE(t.valorDadoOuro, t.valorDadoFinalOuro);
    Retorno().VideoPago();
    EXPECT_TRUE(Mostrado(t.fogo));
    // Between the video and the opened lid the button must refuse taps, or the prizes could be
    // collected before they are shown.
    EXPECT_FALSE(Toca(Caminho(t, "Botao"))) << "nothing to collect before the lid opens";
    Seconds(0.9);
    EXPECT_FALSE(Mostrado(t.fogo));
    EXPECT_TRUE(t.particula->isPlaying());
    EXPECT_EQ(t.valorDadoOuroTexto->text(), "x" + std::to_string(t.valorDadoOuro));
    Seconds(0.5);
    // Read just before the tap, so the checks measure what the chest adds whatever the wallets
    // held.
    const int gemas = Gemas(), drone = Save().Load<int32_t>("droneCells", 0);
    ASSERT_TRUE(Toca(Caminho(t, "Botao"))) << PorQue(Caminho(t, "Botao"));
    EXPECT_EQ(Ouro(), 100 + t.valorDadoOuro);
    EXPECT_EQ(Gemas(), gemas + t.valorDadoGemas);
    EXPECT_EQ(Chave("droneCells"), drone + t.valorDadoDrone);
}

// Declining still pays the run, 100 + 300 = 400, but no prize, and no video is requested.
TEST_F(RewardedTest, ClosingTheQuestionPaysTheRunOnce) {
    Oferta(300);
    auto& t = Tela(Premio::gemas);
    Seconds(0.5);
    ASSERT_TRUE(Toca(Caminho(t, "Fechar")));
    Seconds(0.5);
    EXPECT_FALSE(t.gameObject().activeSelf());
    EXPECT_EQ(Ouro(), 400);
    EXPECT_TRUE(pedidos_.empty());
    // The settlement's button is still up with its countdown; its end pays nothing twice.
    Seconds(10.0);
    EXPECT_EQ(Ouro(), 400);
}

// The back key has to take the same way out as the close button, with the run's gold paid, so
// leaving that way costs the player nothing.
TEST_F(RewardedTest, TheBackKeyClosesTheOpenOffer) {
    Oferta(300);
    auto& u = Tela(Premio::ouro);
    Seconds(0.5);
    BackAndroid::Instance->Voltar();
    Seconds(0.5);
    EXPECT_FALSE(u.gameObject().activeSelf());
    EXPECT_EQ(Ouro(), 400);
}

TEST_F(RewardedTest, TheSameScreenKeepsItsPrizeAndCountsEachShowing) {
    // Written before Oferta(), because the menu's own drawn offer already counts as one showing.
    Save().Save<int32_t>("naoViuAd", 0);
    Oferta(0, 1);
    auto& t = Tela(Premio::gemas);
    const int premio = t.valorDado;
    EXPECT_GE(premio, t.valorDadoInicial);
    EXPECT_LE(premio, t.valorDadoFinal);
    t.gameObject().SetActive(false);
    t.gameObject().SetActive(true);
    // Showing the screen again must not draw again, otherwise hiding and showing it would change
    // the prize on offer.
    EXPECT_EQ(t.valorDado, premio);
    // Once for the drawn offer, once for this one, once again now.
    EXPECT_EQ(Chave("naoViuAd"), 3);
}

}  // namespace
