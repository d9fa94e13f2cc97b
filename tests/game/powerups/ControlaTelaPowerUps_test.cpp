/*
 * Checks the power-up prices, the badges that count what can be bought, and buying through the
 * dialog with gold, with gems and in the tutorial. A screen test goes in a fixed order: AbreCom
 * saves gold and stage and opens the menu, Precos may then replace the price lists, and
 * AbreDialogo opens the dialog whose rows Linha reads. Results are compared both on the screen and
 * in the save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/menus/MenuBarFixture.h"
#include "game/powerups/ControlaTelaPowerUps.h"
#include "game/ui/Prompt.h"

namespace {

using Tipo = PowerUpTipo;

// Vehicle levels count from 0 and are the index themselves; weapon levels count from 1, so level 1
// reads entry 0. The result is then held inside the list: vida at level 7 would read entry 6 of 3
// and gets 2. An empty list has no valid entry and gives -1.
TEST(PowerUpPriceIndexTest, StaysInsideTheListForEveryLevel) {
    struct Caso {
        Tipo tipo;
        int32_t nivel;
        size_t count;
        int esperado;
    };
    const std::vector<Caso> casos = {
        {Tipo::veiculo, 0, 10, 0},  // a new save's vehicle: the first entry
        {Tipo::veiculo, 9, 10, 9},
        {Tipo::hovercraft, 10, 10, 9},
        {Tipo::tiro, 1, 9, 0},  // a new save's weapon: the first entry
        {Tipo::tiro, 9, 9, 8},
        {Tipo::ultra, 0, 9, 0},  // a saved 0 of a power-up counted from 1 would read entry -1
        {Tipo::vida, 7, 3, 2},   // a short list repeats its last entry
        {Tipo::magneto, 5, 0, -1},
        {Tipo::veiculo, 0, 0, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ControlaTelaPowerUps::PrecoIndice(c.tipo, c.nivel, c.count), c.esperado)
            << int(c.tipo) << " level " << c.nivel << " of " << c.count;
}

// The menu as it ships with a save's gold, stage and power-up levels.
class PowerUpsScreenTest : public MenuBarTest {
  protected:
    static constexpr const char* kBotao = "Menu/Paginas/Telas/Corrida/Conteudo/PowerUpsHost/PowerUps";
    // It ends in a slash so that Row can append a row's name.
    static constexpr const char* kDialogo = "Menu/PromptUI/Holder/Prompt-Power-Ups(Clone)/Container/";

    // The defaults leave no row locked: stage 10 is past the hovercraft's limit of 6, and step 100
    // is past the tutorial's vehicle step. Gold and stage are saved before Abre, as the menu
    // starts on them.
    void AbreCom(int ouro, int fase = 10, int passo = 100) {
        Save().Save<int32_t>("ouro", ouro);
        Save().Save<int32_t>("faseAtual", fase);
        Abre(passo);
        tela_ = ControlaTelaPowerUps::Instance.get();
        ASSERT_NE(tela_, nullptr);
    }
    // Prices of the test's own: every power-up at 1000 a level unless given.
    void Precos(std::vector<int32_t> tiro = {1000}) {
        // One entry is enough for all levels, because a short list repeats its last price.
        for (auto& v : tela_->valores)
            v = {1000};
        tela_->valores[Indice(Tipo::tiro)] = std::move(tiro);
        // The lists change after the menu has started, so prices and badge have to be worked out
        // again before a test reads them.
        tela_->Seta(false);
    }
    // The button's path is a parameter because the tutorial lifts the button out of the page to
    // another parent. The dialog's controller is fetched only once the screen reports it open.
    void AbreDialogo(const char* botao = kBotao) {
        ASSERT_TRUE(Tap(botao));
        Seconds(0.6);
        ASSERT_TRUE(tela_->IsPowerUpScreenOpened());
        dialogo_ = tela_->_powerUpScreenController.get();
    }
    // Needs AbreDialogo first; dialogo_ is null until then.
    PowerUpScreenController::Linha& Linha(Tipo t) { return dialogo_->linha(t); }
    static std::string Row(const char* nome) { return std::string(kDialogo) + nome + "/Comprar"; }
    // Reads the save and not the screen, so it proves that a buy was stored. A key never saved
    // counts as the power-up's initial level.
    int Nivel(Tipo t) {
        return Save().Load<int32_t>(ControlaTelaPowerUps::Chave(t), ControlaTelaPowerUps::NivelInicial(t));
    }
    int Ouro() { return Save().Load<int32_t>("ouro", 0); }

    // Neither pointer owns its object. After a TearDown and SetUp inside a test, AbreCom and
    // AbreDialogo must fetch them again.
    ControlaTelaPowerUps* tela_ = nullptr;
    PowerUpScreenController* dialogo_ = nullptr;
};

// Vehicle level 0 and weapon level 1 both lead to entry 0. Step 70 comes before the mechanic's
// step 80, so the vehicle's row is locked and has no badge.
TEST_F(PowerUpsScreenTest, ANewSavesRowsCostTheirFirstEntriesAndTheVehicleWaitsForTheTutorial) {
    Save().Save<int32_t>("nivelTiro", 1);
    Save().Save<int32_t>("nivelVeiculo", 0);
    AbreCom(5000, 1, 70);
    EXPECT_EQ(tela_->Valor(Tipo::veiculo), tela_->valores[Indice(Tipo::veiculo)][0]);
    EXPECT_EQ(tela_->Valor(Tipo::tiro), tela_->valores[Indice(Tipo::tiro)][0]);
    AbreDialogo();
    EXPECT_TRUE(Linha(Tipo::veiculo).cadeado->activeSelf());
    EXPECT_FALSE(Linha(Tipo::veiculo).col->enabled());
    EXPECT_FALSE(Linha(Tipo::veiculo).notificacao->activeSelf());
    EXPECT_TRUE(Linha(Tipo::tiro).notificacao->activeSelf());
    EXPECT_EQ(Linha(Tipo::tiro).valorTexto->text(), std::to_string(tela_->valores[Indice(Tipo::tiro)][0]));
    EXPECT_EQ(Linha(Tipo::tiro).nivelTexto->text(), "1/10");
}

TEST_F(PowerUpsScreenTest, TheHovercraftRowIsLockedUpToStageSix) {
    for (int fase : {6, 7}) {
        TearDown();
        SetUp();
        // With this much gold, only the stage can keep the badge hidden: 6 is the last locked
        // stage and 7 the first open one.
        AbreCom(50000, fase);
        AbreDialogo();
        EXPECT_EQ(Linha(Tipo::hovercraft).cadeado->activeSelf(), fase <= 6) << fase;
        EXPECT_EQ(Linha(Tipo::hovercraft).col->enabled(), fase > 6) << fase;
        // Its badge asks only for what can be bought.
        EXPECT_EQ(Linha(Tipo::hovercraft).notificacao->activeSelf(), fase > 6) << fase;
    }
}

TEST_F(PowerUpsScreenTest, WithGoldForTheWeaponAloneTheBadgeReadsOneAndOnlyItsRowShowsIt) {
    // 150 gold covers the weapon at 100 but no other power-up at 1000, so the count is one.
    AbreCom(150);
    Precos({100});
    EXPECT_TRUE(tela_->notificacao->activeSelf());
    EXPECT_EQ(tela_->notificacaoTexto->text(), "1");
    AbreDialogo();
    for (Tipo t : kTodosPowerUps)
        EXPECT_EQ(Linha(t).notificacao->activeSelf(), t == Tipo::tiro) << int(t);
    // Spending the gold elsewhere clears it through the wallet's refresh.
    ControlaOuro::Instance->AtualizaOuro(-100);
    EXPECT_FALSE(tela_->notificacao->activeSelf());
    EXPECT_FALSE(Linha(Tipo::tiro).notificacao->activeSelf());
}

TEST_F(PowerUpsScreenTest, ABuyPaysTheGoldAndSavesTheLevelAndTheTenthMaxesTheRow) {
    Save().Save<int32_t>("nivelTiro", 8);
    AbreCom(1000);
    // Level 8 pays entry 7, which is 80, and level 9 pays entry 8, which is 90. Level 10 is the
    // last, so 1000 gold ends at 830.
    Precos({10, 20, 30, 40, 50, 60, 70, 80, 90});
    AbreDialogo();
    ASSERT_TRUE(Tap(Row("Tiro")));
    EXPECT_EQ(Nivel(Tipo::tiro), 9);
    EXPECT_EQ(Ouro(), 1000 - 80);
    EXPECT_EQ(tela_->Valor(Tipo::tiro), 90);
    Seconds(0.4);
    ASSERT_TRUE(Tap(Row("Tiro")));
    EXPECT_EQ(Nivel(Tipo::tiro), 10);
    EXPECT_EQ(Ouro(), 1000 - 80 - 90);
    EXPECT_EQ(Linha(Tipo::tiro).nivelTexto->text(), "10/10");
    EXPECT_TRUE(Linha(Tipo::tiro).nivelMaximo->activeSelf());
    EXPECT_FALSE(Linha(Tipo::tiro).containerPreco->activeSelf());
    EXPECT_FALSE(Linha(Tipo::tiro).col->enabled());
    // A tap that reaches a maxed row changes nothing.
    tela_->Compra(Tipo::tiro);
    EXPECT_EQ(Nivel(Tipo::tiro), 10);
    EXPECT_EQ(Ouro(), 1000 - 80 - 90);
}

TEST_F(PowerUpsScreenTest, ShortOfGoldTheGoldDialogOpensWithTheMissingPriceAndNothingIsBought) {
    AbreCom(50);
    Precos({300});
    AbreDialogo();
    ASSERT_TRUE(Tap(Row("Tiro")));
    Seconds(0.5);
    // This is the full price of 300, not the 250 gold that is lacking.
    EXPECT_EQ(VariaveisDeJogo::Instance->custoAtual, 300);
    EXPECT_EQ(VariaveisDeJogo::Instance->tipoCompra, "POWERUPS");
    ASSERT_TRUE(Prompt::Instance->aberto());
    EXPECT_EQ(Prompt::Instance->qualPromptAberto->name(), "SemOuro");
    // The refused buy changes neither level nor gold, but the screen keeps the power-up asked for:
    // CompraComGema takes no argument and still raises the weapon.
    EXPECT_EQ(Nivel(Tipo::tiro), 1);
    EXPECT_EQ(Ouro(), 50);
    // Paid in gems through the gold dialog: a level, no gold.
    tela_->CompraComGema();
    EXPECT_EQ(Nivel(Tipo::tiro), 2);
    EXPECT_EQ(Ouro(), 50);
}

TEST_F(PowerUpsScreenTest, AnEmptyPriceListIsNotForSaleAndIsLogged) {
    // The log is captured before the menu opens, so that the warning given when the empty list is
    // read is not missed.
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);
    AbreCom(100000);
    Precos({});
    EXPECT_EQ(tela_->Valor(Tipo::tiro), ControlaTelaPowerUps::kSemPreco);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "nivelTiro"));
    AbreDialogo();
    EXPECT_FALSE(Linha(Tipo::tiro).col->enabled());
    EXPECT_FALSE(Linha(Tipo::tiro).notificacao->activeSelf());
    // The row's collider is off, so the buy is called directly to show that Compra itself refuses
    // a power-up without a price.
    tela_->Compra(Tipo::tiro);
    EXPECT_EQ(Nivel(Tipo::tiro), 1);
    EXPECT_EQ(Ouro(), 100000);
    // The gold covers each of the others at 1000; only the weapon is left out of the count.
    EXPECT_EQ(tela_->Compraveis(), 7);
}

// Ultra at 0 is kept at 0 and not raised to 1, yet its price is entry 0, not entry -1. Magneto's
// 14 is cut to 10.
TEST_F(PowerUpsScreenTest, SavedLevelsAreReadInsideZeroToTen) {
    Save().Save<int32_t>("nivelUltra", 0);
    Save().Save<int32_t>("nivelMagneto", 14);
    AbreCom(0);
    EXPECT_EQ(tela_->Nivel(Tipo::ultra), 0);
    EXPECT_EQ(tela_->Valor(Tipo::ultra), tela_->valores[Indice(Tipo::ultra)][0]);
    EXPECT_EQ(tela_->Nivel(Tipo::magneto), 10);
}

TEST_F(PowerUpsScreenTest, TheTutorialsMechanicStepBuysTheFirstVehicleLevel) {
    Save().Save<int32_t>("nivelVeiculo", 0);
    // With no gold at all, what the wallet holds after the mechanic's step can only be his gift,
    // and buying one level brings it back to 0.
    AbreCom(0, 3, 80);
    tutorial_->AbreTutorialMecanico();
    const int preco = tela_->valores[Indice(Tipo::veiculo)][0];
    EXPECT_EQ(ControlaOuro::Instance->ouroAtual, preco);  // the mechanic pays for it
    Seconds(1.0);
    // The tutorial has lifted the button, so it is tapped under the tutorial's parent and not at
    // kBotao.
    AbreDialogo("Menu/Tutorial/Pai/PowerUps");
    Seconds(0.5);
    // Opening the dialog moves step 80 to 81 and lifts the vehicle's buy button in turn; the buy
    // then saves 82.
    EXPECT_EQ(tutorial_->tutorial, 81);
    EXPECT_FALSE(Linha(Tipo::veiculo).cadeado->activeSelf());
    ASSERT_TRUE(Tap("Menu/Tutorial/Pai/Comprar"));
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 82);
    EXPECT_EQ(Nivel(Tipo::veiculo), 1);
    EXPECT_EQ(Ouro(), 0);
    // The button is back in its row.
    EXPECT_EQ(Linha(Tipo::veiculo).botao->transform().parent(), &Linha(Tipo::veiculo).fundo->transform());
}

}  // namespace
