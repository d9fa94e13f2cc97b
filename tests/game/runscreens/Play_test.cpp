/*
 * Drives the menu's play button through the widget tree and checks what one press leaves behind:
 * the logged attempt, the fuel in the save, the lock over the menu and the scene loaded after a
 * delay. Each test calls Gasolina first, which writes the save, opens the menu and starts
 * recording loaded scene names in carregadas_. Time moves only by the explicit waits, so the
 * assertions between them fix what happens at once and what happens later.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/menus/ControlaMenu.h"
#include "game/runscreens/Jogar.h"
#include "game/runscreens/MenuRetornoFixture.h"

namespace {

class PlayTest : public MenuRetornoTest {
  protected:
    // The fuel goes into the save before Menu opens. The saved time lies 7 minutes ahead for each
    // unit short of 7, so 1 unit gives 42 minutes and 0 units give 49.
    void Gasolina(int unidades) {
        Jogador();
        Save().Save<int32_t>("gasolina", unidades);
        Save().Save("tempoGasolina", LocalNow().AddMinutes(7 * (7 - unidades)));
        Menu(false);
        // Added after the menu is open, so carregadas_ holds only scenes loaded from here on.
        engine::SceneManager::AddLoadedListener(
            [this](const std::string& nome) { carregadas_.push_back(nome); });
        // Starts from a different mode, so that finding Tipo::Normal later proves the press set
        // it.
        VariaveisDeJogo::Instance->tipoGP = Tipo::Heavy;
    }
    std::vector<std::string> carregadas_;
};

TEST_F(PlayTest, WithFuelATapSpendsAUnitLocksTheMenuAndLoadsTheRunOneAndAHalfSecondsLater) {
    Gasolina(1);
    ASSERT_TRUE(Toca("Menu/Paginas/Telas/Corrida/Conteudo/Jogar"));
    EXPECT_EQ(Eventos("battle_attempt"), 1);
    EXPECT_EQ(VariaveisDeJogo::Instance->tipoGP, Tipo::Normal);
    EXPECT_EQ(Chave("gasolina"), 0);
    EXPECT_TRUE(Jogar::Instance->trava->activeSelf());
    EXPECT_FALSE(Jogar::Instance->col->enabled());
    EXPECT_EQ(Jogar::Instance->som->playCount(), 1);
    // The lock is up, so a second tap does not get through and cannot spend another unit.
    EXPECT_FALSE(Toca("Menu/Paginas/Telas/Corrida/Conteudo/Jogar"));
    // The two waits bracket the 1.5 s delay: nothing is loaded at 1.4 s, and Gameplay is loaded by
    // 1.6 s.
    Seconds(1.4);
    EXPECT_TRUE(carregadas_.empty());
    Seconds(0.2);
    EXPECT_EQ(carregadas_, std::vector<std::string>{"Gameplay"});
}

TEST_F(PlayTest, WithoutFuelATapLogsTheAttemptAndOpensTheNoFuelDialog) {
    Gasolina(0);
    ASSERT_TRUE(Toca("Menu/Paginas/Telas/Corrida/Conteudo/Jogar"));
    EXPECT_EQ(Eventos("battle_attempt"), 1);
    EXPECT_EQ(VariaveisDeJogo::Instance->tipoGP, Tipo::Normal);
    ASSERT_TRUE(Quadro().aberto());
    EXPECT_EQ(Quadro().qualPromptAberto->name(), "SemGasolina");
    EXPECT_EQ(Quadro().alturaAtual, Jogar::kAlturaSemGasolina);
    EXPECT_EQ(Quadro().tituloTexto->text(), engine::Localization::Get("semGasolina"));
    EXPECT_FALSE(Jogar::Instance->trava->activeSelf());
    Seconds(2.0);
    EXPECT_TRUE(carregadas_.empty());
    EXPECT_EQ(Chave("gasolina"), 0);
}

// In the tutorial the drone chest's prize presses Play for the player on the drones screen: the home is off
// and the button's start sound is not heard, but the run starts all the same.
TEST_F(PlayTest, PressedFromAnotherScreenPlayStartsTheRunWithoutItsSound) {
    Gasolina(1);
    // Leaves the home screen, which disables the button's audio source; the assertion below
    // confirms this before Clique is called directly.
    ControlaMenu::Instance->Clique(2, false);
    Seconds(1.5);
    auto& jogar = *Jogar::Instance;
    ASSERT_FALSE(jogar.som->isActiveAndEnabled());
    jogar.Clique();
    EXPECT_EQ(jogar.som->playCount(), 0);
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "Can not play a disabled audio source"));
    EXPECT_EQ(Chave("gasolina"), 0);
    Seconds(1.6);
    EXPECT_EQ(carregadas_, std::vector<std::string>{"Gameplay"});
}

TEST_F(PlayTest, AnEventThatFailsIsAWarningAndThePlayGoesOn) {
    Gasolina(1);
    // Makes the analytics logger fail. The failure must end as a warning, with the unit still
    // spent and the run still loaded.
    logger_->fail = true;
    ASSERT_TRUE(Toca("Menu/Paginas/Telas/Corrida/Conteudo/Jogar"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "JOGAR: battle_attempt COM PROBLEMA rec failed"));
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Info, "COM PROBLEMA"));
    EXPECT_EQ(Chave("gasolina"), 0);
    Seconds(1.6);
    EXPECT_EQ(carregadas_, std::vector<std::string>{"Gameplay"});
}

}  // namespace
