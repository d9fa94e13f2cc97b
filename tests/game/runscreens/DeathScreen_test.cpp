/*
 * Follows a death from the opening of its screen to a revive or to the results, with the price
 * arithmetic tested apart from any scene. MorreNaCorrida brings a run to the screen, Segundos
 * moves the clock and Tap presses buttons by their path. The state most scene tests turn on is the
 * countdown, invoked as "Cronometro": it shows 6, loses one a second, stops under the gem and
 * video panels, and begins again at 6 when they close. A revive cancels it, and running out leads
 * to the results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/BuscaAd.h"
#include "game/runscreens/ServicosDoGP.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "tests/game/runscreens/RunScreensFixture.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The prices offered on successive deaths at a stage index.
std::vector<int32_t> Ofertas(std::vector<int32_t> precos, int32_t fase, int mortes) {
    std::vector<int32_t> ofertas;
    // The index and the list are shared by all the calls of the loop, so what one death leaves in
    // them shapes the next offer. precos is a copy, which keeps the caller's list as it was for
    // the next case.
    int32_t indice = 0;
    for (int i = 0; i < mortes; ++i)
        ofertas.push_back(ControlaGUIGP::PrecoDaMorte(precos, indice, fase));
    return ofertas;
}

TEST(PrecosContinue, BuiltFromTheFactorsAndTheRemoteTerms) {
    using V = std::vector<int32_t>;
    // The arguments are the factors, the initial price and the multiplier. With no factors the
    // initial price is the whole list.
    EXPECT_EQ(ControlaGUIGP::PrecosContinue({}, 3, 1), V{3});
    // The initial price takes the first place and the multiplier applies to the later factors: 5 ×
    // 2 = 10 and 10 × 2 = 20.
    EXPECT_EQ(ControlaGUIGP::PrecosContinue({0, 5, 10}, 1, 2), (V{1, 10, 20}));
    EXPECT_EQ(ControlaGUIGP::PrecosContinue({99, 5}, 1, 1), (V{1, 5}));  // the first factor is not used
    // 2,000,000,000 × 3 doesn't fit in 32 bits, so the price stops at the limit.
    EXPECT_EQ(ControlaGUIGP::PrecosContinue({0, 2000000000}, 1, 3), (V{1, kMax}));
}

TEST(PrecosContinue, OfferedPricesByStageIndex) {
    const std::vector<int32_t> p{2, 5, 10};
    struct Caso {
        int32_t fase;
        int mortes;
        std::vector<int32_t> ofertas;
    };
    // The stage index sets a factor for the offers: 1 at 0 and 5, 2 at 6, 3 at 12, 4 at 21. Deaths
    // past the end of the list reuse its last entry with the factor applied once more: at 12 the
    // third offer is 10 × 3 = 30 and the fourth 30 × 3 = 90, while at 5 the factor 1 leaves it at
    // 10.
    for (const auto& c : {Caso{5, 4, {2, 5, 10, 10}}, Caso{6, 1, {4}}, Caso{12, 4, {6, 15, 30, 90}},
                          Caso{21, 2, {8, 20}}, Caso{0, 1, {2}}})
        EXPECT_EQ(Ofertas(p, c.fase, c.mortes), c.ofertas) << c.fase;
    // The last entry keeps being multiplied; it stops at the 32-bit limit instead of wrapping.
    EXPECT_EQ(Ofertas({1000000000}, 21, 3), (std::vector<int32_t>{kMax, kMax, kMax}));
    // An empty list offers 0 and reads no entry.
    EXPECT_EQ(Ofertas({}, 6, 1), (std::vector<int32_t>{0}));
}

class DeathScreenTest : public RunScreensTest {
  protected:
    void TearDown() override {
        using Zendrel::RemoteConfig::RemoteConfigManager;
        // The remote values belong to the process, so without the reset one test's prices would
        // carry into the next.
        if (RemoteConfigManager::InstanceExists()) RemoteConfigManager::ResetInstanceForTests();
        RunScreensTest::TearDown();
    }
    static void Remoto(int32_t inicial, int32_t multiplicador) {
        using namespace Zendrel::RemoteConfig;
        // The old manager is dropped before the provider factory is replaced. With no provider
        // behind it, the new manager answers from the default values given below.
        RemoteConfigManager::ResetInstanceForTests();
        RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        RemoteConfigValues valores;
        valores["resurrect_cost_initial"] = inicial;
        valores["resurrect_cost_multiplier"] = multiplicador;
        RemoteConfigManager::Instance().SetDefaultValues(
            std::make_shared<RemoteConfigValues>(std::move(valores)));
    }
    // Dead in a run that has started, with the death screen up.
    void MorreNaCorrida(int stage = 4, int tutorial = 100) {
        Corrida(stage, tutorial);
        Toca();
        Segundos(0.5);
        Morre();
    }
};

TEST_F(DeathScreenTest, TheRunsPricesComeFromTheRemoteTermsAndANegativeOneIsRefused) {
    Remoto(4, 3);
    Corrida();
    // The initial price 4 stands first; the rest are the factors 2, 4, 8 and 15 times the
    // multiplier 3.
    EXPECT_EQ(Gui().ValoresContinue, (std::vector<int32_t>{4, 6, 12, 24, 45}));
    // Removes the first run's game variables so that the second run starts with its own.
    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());

    auto capture = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(capture);
    Remoto(-5, -2);
    Corrida();
    // Each refused term counts as 1, so the list is 1 followed by the bare factors.
    EXPECT_EQ(Gui().ValoresContinue, (std::vector<int32_t>{1, 2, 4, 8, 15}));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "resurrect_cost_initial -5 COM PROBLEMA"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "resurrect_cost_multiplier -2 COM PROBLEMA"));
}

TEST_F(DeathScreenTest, OpeningSavesTheResultsShowsThePriceAndCountsDownToTheResults) {
    MorreNaCorrida(7);  // stage index 6: prices doubled
    EXPECT_EQ(Eventos("continue_show"), 1);
    EXPECT_EQ(Gui().qualTela, Tela::Morto);
    EXPECT_TRUE(Gui().colLente->enabled());
    EXPECT_FALSE(Gui().sairMorto->activeSelf());  // past tutorial step 70
    EXPECT_FALSE(Gui().topo->activeSelf());
    EXPECT_TRUE(Gui().topoItens->activeSelf());
    EXPECT_EQ(Gui().valorContinueAtual, 2);
    EXPECT_EQ(engine::ui::UiDriver::Text("GUIGP/TelaMorto/TelaContinue/BotaoGema/Preco"), "2");
    // The results are in the save as soon as the screen opens, before the player chooses or the
    // countdown ends. The default of -1 keeps an absent key from passing for a run with no XP.
    EXPECT_EQ(Save().Load<int32_t>("xpColetado", -1), Gp().XPDaCorrida());
    EXPECT_EQ(Gui().tempo->text(), "6");
    // Slightly more than a second, so that the first tick has surely fallen within it.
    Segundos(1.05);
    EXPECT_EQ(Gui().tempo->text(), "5");
    EXPECT_EQ(Gui().audioContagem->playCount(), 1);
    // With the 1.05 s above this makes 6.05 s, enough for all six ticks.
    Segundos(5.0);
    EXPECT_NE(Gui().qualTela, Tela::Morto);
    EXPECT_TRUE(Gui().telaFinal->activeSelf());
    EXPECT_EQ(Eventos("battle_lose"), 1);
    // The event carries the stage index, which is 6 for stage 7.
    EXPECT_EQ(Parametro("level"), "6");
    Segundos(0.5);
    EXPECT_FALSE(Gui().telaMorto->activeSelf());
    EXPECT_FALSE(Gui().IsInvoking("Cronometro"));
}

TEST_F(DeathScreenTest, TheTutorialStepDecidesWhetherARevivesIsOffered) {
    struct Caso {
        int tutorial;
        Tela tela;
    };
    // 50 and 51 are the two sides of the limit: at 50 the death goes straight to a results screen,
    // at 51 the revive is offered.
    for (auto c : {Caso{50, Tela::Final_3}, Caso{51, Tela::Morto}}) {
        MorreNaCorrida(4, c.tutorial);
        EXPECT_EQ(Gui().qualTela, c.tela) << c.tutorial;
        EXPECT_EQ(Gui().telaMorto->activeSelf(), c.tela == Tela::Morto) << c.tutorial;
        EXPECT_TRUE(Gui().colLente->enabled());
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(DeathScreenTest, GemReviveWithTheExactPriceAndASecondTapChargesNothing) {
    MorreNaCorrida();
    Gp().totalGemas = 2;  // picked up in this run; the menu credits them
    // A balance equal to the price is the smallest that pays, and it leaves exactly 0.
    Gemas().gemaAtual = Gui().valorContinueAtual;
    Segundos(0.5);
    ASSERT_TRUE(Tap("TelaMorto/TelaContinue/BotaoGema"));
    EXPECT_TRUE(Vu().vivo);
    EXPECT_FALSE(Gui().morreu);
    EXPECT_EQ(Gemas().gemaAtual, 0);
    // The save leaves out the gems of the run, because the menu adds them later: 0 in hand less
    // the 2 picked up is -2. Saving 0 here would credit those two twice.
    EXPECT_EQ(Save().Load<int32_t>("gemas", -100), -2);
    EXPECT_EQ(Eventos("continue_accept"), 1);
    EXPECT_EQ(Parametro("currency_type"), "gems");
    EXPECT_EQ(Parametro("currency"), "1");
    EXPECT_FALSE(Gui().IsInvoking("Cronometro"));
    EXPECT_TRUE(Gui().topo->activeSelf());

    // While the screen closes, and after the next death's countdown, the button pays for nothing.
    Gemas().gemaAtual = 100;
    // Called directly instead of through a tap, so the refusal is shown to come from Continuar
    // itself and not from a button that can't be reached.
    Continua::Instance->Continuar();
    EXPECT_EQ(Gemas().gemaAtual, 100);
    Segundos(1.0);
    Morre();
    EXPECT_EQ(Gui().valorContinueAtual, 2);  // the next price
    // Longer than the whole countdown, so the offer has expired when Continuar is called again.
    Segundos(6.5);
    ASSERT_NE(Gui().qualTela, Tela::Morto);
    Continua::Instance->Continuar();
    EXPECT_EQ(Gemas().gemaAtual, 100);
    EXPECT_FALSE(Vu().vivo);
    // Still the one event of the paid revive: the two refused calls record nothing.
    EXPECT_EQ(Eventos("continue_accept"), 1);
}

TEST_F(DeathScreenTest, EventsThatFailAreWarningsAndTheScreensGoOn) {
    // Set before the death, so that continue_show, the first event of the screen, fails as well.
    logger_->fail = true;
    MorreNaCorrida();
    Gemas().gemaAtual = Gui().valorContinueAtual;
    Segundos(0.5);
    ASSERT_TRUE(Tap("TelaMorto/TelaContinue/BotaoGema"));
    // The gems are spent and the player revives although the event for it failed.
    EXPECT_TRUE(Vu().vivo);
    Segundos(1.0);
    Morre();
    Segundos(6.5);
    EXPECT_TRUE(Gui().telaFinal->activeSelf());
    for (const char* linha : {"CONTROLAGUIGP: continue_show COM PROBLEMA rec failed",
                              "CONTINUA: continue_accept COM PROBLEMA rec failed",
                              "CONTROLAGUIGP: battle_lose COM PROBLEMA rec failed"})
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, linha)) << linha;
    // The failures are reported at Warning alone, not repeated at Info.
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Info, "COM PROBLEMA"));
}

TEST_F(DeathScreenTest, TooFewGemsOpensTheGemPanelAndItsCloseRestartsTheCountdown) {
    MorreNaCorrida();
    Gemas().gemaAtual = 0;
    Segundos(2.0);
    ASSERT_EQ(Gui().tempo->text(), "4");
    ASSERT_TRUE(Tap("TelaMorto/TelaContinue/BotaoGema"));
    EXPECT_FALSE(Vu().vivo);
    // Three seconds would take the count from 4 to 1 if it were still running. They also give the
    // gem panel time to slide to x = 0, its open position.
    Segundos(3.0);
    EXPECT_NEAR(Gui().compraContinue->transform().localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(Gui().tempo->text(), "4");  // stopped
    ASSERT_TRUE(Tap("TelaMorto/CompraContinue/Fechar"));
    // Closing the panel begins a full count again; it doesn't resume from the 4 where it stopped.
    EXPECT_EQ(Gui().tempo->text(), "6");
    Segundos(1.05);
    EXPECT_EQ(Gui().tempo->text(), "5");
    EXPECT_EQ(Gui().qualTela, Tela::Morto);
}

TEST_F(DeathScreenTest, TheVideoReviveSearchPanelStopsTheCountdownUntilItCloses) {
    MorreNaCorrida();
    // The callback is empty because no video arrives in this test: the panel is left by its close
    // button.
    Gui().MostraContinueBuscaAd("resurrect", [] {});
    EXPECT_EQ(Gui().qualTela, Tela::BuscaAdContinue);
    EXPECT_FALSE(Gui().IsInvoking("Cronometro"));
    auto* busca = Gui().telaBuscaAd->GetComponent<BuscaAd>();
    ASSERT_NE(busca, nullptr);
    EXPECT_EQ(busca->currentPlacement, "resurrect");
    Segundos(0.6);
    ASSERT_TRUE(Tap("TelaBuscaAd/Fechar"));  // the player gives up the wait
    Segundos(0.6);
    EXPECT_EQ(Gui().qualTela, Tela::Morto);
    EXPECT_FALSE(Gui().telaBuscaAd->activeSelf());
    // The search has to end with its panel, or it would go on looking for a video the player gave
    // up.
    EXPECT_FALSE(busca->Polling());
    EXPECT_TRUE(Gui().IsInvoking("Cronometro"));

    // A video that failed restarts the countdown; one that paid revives without gems.
    Segundos(2.0);
    Gui().TiraContinueAd();
    EXPECT_EQ(Gui().tempo->text(), "6");
    const int32_t gemas = Gemas().gemaAtual;
    Continua::Instance->ContinuarAd();
    EXPECT_TRUE(Vu().vivo);
    EXPECT_EQ(Gemas().gemaAtual, gemas);
    EXPECT_EQ(Parametro("currency_type"), "video");
    EXPECT_FALSE(Gui().IsInvoking("Cronometro"));
}

TEST_F(DeathScreenTest, TheInfoBlockByRecordBossAndBest) {
    // The record was beaten: the badge, the player's picture and the new best in the save.
    Save().Save<int32_t>("personagem", 9);
    Corrida();
    Toca();
    Gp().varsk = 150600.0;
    Gp().bateuRecorde = true;
    Morre();
    EXPECT_TRUE(Gui().recordeDunveld->activeSelf());
    EXPECT_FALSE(Gui().faltaProRecorde->activeSelf());
    // The text rounds to the nearest thousand, 150.6 to 151, while the save keeps the exact
    // 150600.
    EXPECT_EQ(Gui().recordeTexto->text(), "151K");
    EXPECT_EQ(Gui().fotoMelhorMorto->spriteName(), "PERSONAGEM-9");
    EXPECT_DOUBLE_EQ(Save().Load<double>("melhorDunveldGrande", 0.0), 150600.0);
    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());

    // The boss is next: the score missing to the goal and the boss's name.
    Corrida(3);
    Toca();
    // The score is set 1234.4 short of the goal, and the fraction is dropped in the text.
    Gp().varsk = Gp().metaVarsk - 1234.4;
    Gp().proximoEhChefe = true;
    Morre();
    EXPECT_TRUE(Gui().dunveldChefe->activeSelf());
    EXPECT_EQ(Gui().faltaChefe->text(), "1234");
    // Stage 3 has index 2, the one the roster is asked for both the name and the picture.
    EXPECT_EQ(Gui().faltaChefeExplica->text(),
              engine::Localization::Get("faltandoRival") + ControlaRivais::Instance->NomeChefe(2));
    EXPECT_EQ(Gui().fotoChefeMorto->spriteName(), ControlaRivais::Instance->Chefe(2));
}

TEST(TextoFalta, TheUnitFollowsTheRunScore) {
    // The arguments are the target and the run's score, and the text is their difference. The
    // score picks the unit, not the difference: 10,000 missing at 150,000 reads "10K", but the
    // larger 70,000 missing at 90,000 is written in full.
    EXPECT_EQ(ControlaGUIGP::TextoFalta(160000.0, 150000.0), "10K");
    EXPECT_EQ(ControlaGUIGP::TextoFalta(160000.0, 90000.0), "70000");
    EXPECT_EQ(ControlaGUIGP::TextoFalta(30000000.0, 12000000.0), "18M");
    // Half a point missing shows as 0; it isn't rounded up to 1.
    EXPECT_EQ(ControlaGUIGP::TextoFalta(1000.0, 999.5), "0");
}

}  // namespace
