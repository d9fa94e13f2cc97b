/*
 * Drives the shipped menu scene by object path, as a player's taps would. One fixture writes
 * wallets and an empty tank into the save before the scene is built, and its tests read the labels
 * and buy fuel. The last test finds the veiled screens by walking the object tree and tries the
 * Play button under each of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/UiDriver.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/ui/MenuSceneFixture.h"

namespace {

using engine::ui::UiDriver;

class MenuSceneLayoutTest : public MenuSceneTest {
  protected:
    void PreparaSave() override {
        Save().Save<int32_t>("ouro", 250);
        Save().Save<int32_t>("gemas", 12);
        Save().Save<int32_t>("droneCells", 30);
        Save().Save<int32_t>("gasolina", 0);
        // The time lies 42 minutes and 1 second ahead, and the countdown is expected to show just
        // the odd second, "00m 01s".
        Save().Save("tempoGasolina", LocalNow().AddMinutes(42).AddSeconds(1));
    }
};

TEST_F(MenuSceneLayoutTest, TheMenuShowsTheWalletsAndTheFuelCountdown) {
    EXPECT_EQ(UiDriver::Text("Menu/Topo/Ouro/Texto"), "250");
    EXPECT_EQ(UiDriver::Text("Menu/Topo/Gemas/Texto"), "12");
    EXPECT_EQ(UiDriver::Text("Menu/Topo/DroneCells/Texto"), "30/50");
    EXPECT_TRUE(UiDriver::IsShown("Menu/Gasolina/Cronometro"));
    EXPECT_EQ(UiDriver::Text("Menu/Gasolina/Cronometro"), "00m 01s");
    EXPECT_TRUE(UiDriver::IsShown("Menu/Gasolina/MaisGasolina"));
}

TEST_F(MenuSceneLayoutTest, AnEmptyTankOffersTheNoFuelDialogWhichBuysAUnit) {
    ASSERT_TRUE(UiDriver::Click("Menu/Paginas/Telas/Corrida/Conteudo/Jogar"));
    ASSERT_TRUE(prompt_->aberto());
    EXPECT_EQ(prompt_->qualPromptAberto->name(), "SemGasolina");
    EXPECT_EQ(prompt_->tituloTexto->text(), "OUT OF FUEL");
    // Gives the frame time to open before the tap inside it.
    Seconds(0.6);
    ASSERT_TRUE(UiDriver::Click("Menu/Prompt/Container/Tela/SemGasolina/Tela1/Comprar"));
    EXPECT_EQ(ControlaGasolina::Instance->qtdGasolina, 1);
    // The unit costs 5 gems: 12 - 5 = 7.
    EXPECT_EQ(ControlaGemas::Instance->gemaAtual, 7);
    Seconds(0.6);
    EXPECT_FALSE(prompt_->aberto());
    EXPECT_FALSE(UiDriver::IsShown("Menu/Gasolina/Cronometro"));
}

// Every menu screen that darkens the menu under a veil keeps the fingers off the menu: the Play button under
// the Thanksgiving chest's screen took the taps that missed the chest.
TEST_F(MenuSceneTest, EveryVeiledScreenTakesTheTapsMeantForTheMenuUnderIt) {
    constexpr const char* kJogar = "Menu/Paginas/Telas/Corrida/Conteudo/Jogar";
    // Without this, a button that could not be tapped at all would satisfy the checks below.
    ASSERT_TRUE(UiDriver::CanTap(kJogar));
    std::vector<engine::GameObject*> telas;
    std::function<void(engine::Transform&)> procura = [&](engine::Transform& t) {
        for (auto* filho : t.children()) {
            // The veil's parent is collected, because that is the object to switch on.
            if (filho->gameObject().name() == "Veu") telas.push_back(&t.gameObject());
            procura(*filho);
        }
    };
    procura(UiDriver::Find("Menu")->transform());
    ASSERT_GE(telas.size(), 5u);
    for (auto* tela : telas) {
        SCOPED_TRACE(UiDriver::PathOf(*tela));
        const bool estava = tela->activeSelf();
        tela->SetActive(true);
        Frame();
        EXPECT_FALSE(UiDriver::CanTap(kJogar));
        // Put back as found, so that this screen's veil does not cover the button during the next
        // turn.
        tela->SetActive(estava);
        Frame();
    }
}

}  // namespace
