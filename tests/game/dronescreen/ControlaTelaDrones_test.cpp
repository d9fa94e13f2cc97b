/*
 * Drives the drones tab of the menu, where chests bought with drone cells give new drones or raise
 * owned ones. Cells and levels are put in the save before the menu opens, and most results are
 * read back from the save as well as from the screen's widgets. Some tests tap through the whole
 * chest sequence, while those about the draw call the controller directly and skip the animations.
 * A chest costs 50 cells, and drone levels run from 0, meaning locked, to 10.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/ui/Label.h"
#include "game/dronescreen/BalaoInfoDrone.h"
#include "game/dronescreen/ControlaTelaDrones.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/menus/MenuBarFixture.h"

namespace {

using Niveis = std::map<int, int>;

// The menu as it ships, past the tutorial, on the drones tab, with the drone levels and cells of a save.
class DronesScreenTest : public MenuBarTest {
  protected:
    static constexpr const char* kBotao = "Menu/Paginas/Telas/Drones/Conteudo/Drones/BotaoBau";
    static constexpr const char* kToque = "Menu/TelaDrones/Bau/Toque";

    // The save is filled before Abre so that the screen finds these values when it opens. Step 100
    // is past the tutorial; a test about the tutorial passes its own step. The final wait lets the
    // tab change finish before anything is tapped.
    void AbreCom(int celulas, const Niveis& niveis = {}, int passo = 100) {
        Save().Save<int32_t>("droneCells", celulas);
        for (const auto& [n, nivel] : niveis)
            Save().Save<int32_t>(ControlaTelaDrones::Chave(n), nivel);
        Abre(passo);
        tela_ = ControlaTelaDrones::Instance.get();
        ASSERT_NE(tela_, nullptr);
        ASSERT_TRUE(Aba(2));
        Seconds(0.6);
    }

    // A key that was never saved reads as 0, the same as a locked drone.
    int Nivel(int n) { return Save().Load<int32_t>(ControlaTelaDrones::Chave(n), 0); }
    int Celulas() { return Save().Load<int32_t>("droneCells", 0); }
    bool Overlay() { return tela_->prompt->activeSelf(); }

    // One chest through the screen as a finger opens it: the button, the chest once it shakes, the prize.
    void Bau() {
        ASSERT_TRUE(Tap(kBotao));
        // The chest must finish falling and begin to shake before it accepts a tap. The first tap
        // on it opens it and the second takes the prize and closes the overlay.
        Seconds(1.2);
        ASSERT_TRUE(Tap(kToque));
        Seconds(0.4);
        ASSERT_TRUE(Tap(kToque));
        Seconds(0.5);
        ASSERT_FALSE(Overlay());
    }

    // The prize of one chest, drawn by the controller (the overlay's animations are left out).
    struct Premio {
        int drone;
        bool novo;
        int nivel;
    };
    Premio Sorteia() {
        // Setting podeAbrir by hand stands in for the wait until the chest shakes. AbreBau then
        // draws, saves the level and charges the cells, without asking whether there were enough
        // of them.
        tela_->podeAbrir = true;
        tela_->AbreBau();
        return {tela_->qualDrone, tela_->novo, tela_->novoNivel};
    }

    ControlaTelaDrones* tela_ = nullptr;
};

TEST_F(DronesScreenTest, TheFirstFourChestsGiveDroneOneTwoOneAgainThenThree) {
    AbreCom(200);
    Bau();
    EXPECT_EQ(Nivel(1), 1);
    EXPECT_EQ(tela_->tituloPremio->text(), "NEW DRONE!");
    // Each chest takes 50, so 200 cells pay for exactly the four opened here.
    EXPECT_EQ(Celulas(), 150);
    Bau();
    EXPECT_EQ(Nivel(2), 1);
    Bau();
    EXPECT_EQ(Nivel(1), 2);
    // Drone 1 was already owned, so the third chest is announced as an upgrade and not as a new
    // drone.
    EXPECT_EQ(tela_->legenda, "upgradeDrone");
    Bau();
    EXPECT_EQ(Nivel(3), 1);
    EXPECT_EQ(Celulas(), 0);
    // The wallet keeps its own copy of the cell count, which must agree with the save.
    EXPECT_EQ(ControlaDroneCells::Instance->droneCellsAtual, 0);
    // The panels show it: drone 1 at 2 of 10, drone 4 still locked.
    EXPECT_EQ(tela_->paineis[0].qtd->text(), "2/10");
    EXPECT_FALSE(tela_->paineis[0].cadeado->activeSelf());
    EXPECT_TRUE(tela_->paineis[3].cadeado->activeSelf());
    // Out of cells: the button no longer pulses.
    EXPECT_FALSE(tela_->tweenBotao->enabled());
}

TEST_F(DronesScreenTest, TheRandomDrawFollowsItsRulesForEveryDraw) {
    struct Caso {
        const char* nome;
        Niveis niveis;
        // What every draw must give: a new drone from this set, or an upgrade of one of these.
        std::vector<int> novos, melhorados;
    };
    const std::vector<Caso> casos = {
        {"eight at ten, the ninth missing",
         {{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}},
         {9},
         {}},
        {"nine owned, two below ten",
         {{1, 10}, {2, 10}, {3, 10}, {4, 5}, {5, 10}, {6, 10}, {7, 9}, {8, 10}, {9, 10}},
         {},
         {4, 7}},
        {"nine owned, none at ten",
         {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}},
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"three owned, one at ten", {{1, 10}, {2, 4}, {3, 4}}, {4, 5, 6, 7, 8, 9}, {2, 3}},
    };
    AbreCom(0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (uint64_t semente = 1; semente <= 40; ++semente) {
            // A fixed seed makes each draw repeatable, and the trace names the seed and the case
            // if one breaks a rule.
            engine::Random::SeedAll(semente);
            // Each draw starts again from the case's levels.
            for (int n = 1; n <= 9; ++n)
                Save().Save<int32_t>(ControlaTelaDrones::Chave(n), c.niveis.contains(n) ? c.niveis.at(n) : 0);
            // The previous draw changed a level, so after the save is reset the screen has to read
            // it again before the next draw.
            tela_->AtualizaDrones();
            const Premio p = Sorteia();
            // A case with an empty list allows no draw of that sort: with eight drones at ten and
            // the ninth missing, an upgrade fails the test whichever drone it names.
            const auto& permitidos = p.novo ? c.novos : c.melhorados;
            EXPECT_NE(std::find(permitidos.begin(), permitidos.end(), p.drone), permitidos.end())
                << "seed " << semente << " drone " << p.drone << (p.novo ? " new" : " upgrade");
            // A new drone starts at level 1 and an upgrade adds one up to 10; drone 7 at level 9
            // must therefore come out at 10.
            const int esperado = p.novo ? 1 : std::min(c.niveis.at(p.drone) + 1, 10);
            EXPECT_EQ(Nivel(p.drone), esperado);
        }
    }
}

TEST_F(DronesScreenTest, WithBothKindsPossibleANewDroneComesAboutOneTimeInFour) {
    AbreCom(0, {{1, 2}, {2, 2}, {3, 2}});
    int novos = 0;
    for (uint64_t semente = 1; semente <= 200; ++semente) {
        engine::Random::SeedAll(semente);
        // Three owned drones at level 2 and six missing ones keep both outcomes possible, so the
        // levels are restored before each draw.
        for (int n = 1; n <= 9; ++n)
            Save().Save<int32_t>(ControlaTelaDrones::Chave(n), n <= 3 ? 2 : 0);
        tela_->AtualizaDrones();
        novos += Sorteia().novo ? 1 : 0;
    }
    // One in four of 200 draws is about 50. The limits lie roughly four standard deviations or
    // more away (one is about 6), and the seeds are fixed, so the count is the same on each run.
    EXPECT_GT(novos, 25);
    EXPECT_LT(novos, 80);
}

TEST_F(DronesScreenTest, AnUpgradeFromNineGivesTenAndTenIsNeverRaised) {
    AbreCom(0, {{1, 9}});
    tela_->Upgrade(1);
    EXPECT_EQ(Nivel(1), 10);
    // A second upgrade at the top must leave the saved level alone instead of writing 11.
    tela_->Upgrade(1);
    EXPECT_EQ(Nivel(1), 10);
}

TEST_F(DronesScreenTest, TheCellsSavedAfterAChestAreNeverNegative) {
    AbreCom(30, {{1, 1}, {2, 1}});
    Sorteia();  // forced open on 30 cells
    // 30 - 50 would be -20; the saved count stops at zero and the wallet shows the same.
    EXPECT_EQ(Celulas(), 0);
    EXPECT_EQ(ControlaDroneCells::Instance->droneCellsAtual, 0);
}

TEST_F(DronesScreenTest, TheBadgeCountsTheChestsTheCellsBuy) {
    AbreCom(49);
    auto& badge = menu_->notificacao2->gameObject();
    EXPECT_FALSE(badge.activeSelf());
    // The badge counts whole chests, so 49 cells give 0 and the glow and the pulse stay off with
    // it.
    EXPECT_EQ(tela_->notificacaoTexto->text(), "0");
    EXPECT_FALSE(tela_->brilhoBotao->activeSelf());
    EXPECT_FALSE(tela_->tweenBotao->enabled());
    // A gain through the wallet reaches the screen.
    ControlaDroneCells::Instance->AtualizaDroneCells(100);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(tela_->notificacaoTexto->text(), "2");
    EXPECT_TRUE(tela_->brilhoBotao->activeSelf());
    EXPECT_TRUE(tela_->tweenBotao->enabled());
}

TEST_F(DronesScreenTest, BelowFiftyCellsTheChestButtonSendsThePlayerToTheShop) {
    AbreCom(20);
    ASSERT_TRUE(Tap(kBotao));
    Seconds(1.0);
    EXPECT_FALSE(Overlay());
    // Tab 5 is the shop. No overlay opens on the way and the 20 cells are untouched.
    EXPECT_EQ(menu_->qualBotaoAtual, 5);
    EXPECT_EQ(Celulas(), 20);
}

TEST_F(DronesScreenTest, TheChestOpensOnlyOnceItShakesAndASecondTapTakesThePrize) {
    AbreCom(50);
    ASSERT_TRUE(Tap(kBotao));
    Frame();
    EXPECT_TRUE(Overlay());
    // The button is switched off while the overlay is up, so another tap cannot start a second
    // chest.
    EXPECT_FALSE(tela_->colBotao->enabled());
    EXPECT_FALSE(Tap(kToque));  // still falling in
    Seconds(1.2);
    ASSERT_TRUE(tela_->podeAbrir);
    ASSERT_TRUE(Tap(kToque));
    // Payment and prize are saved by the opening tap, so they are already in place before the
    // prize is collected.
    EXPECT_EQ(Celulas(), 0);
    EXPECT_EQ(Nivel(1), 1);
    EXPECT_TRUE(tela_->drone[0]->activeSelf());
    EXPECT_EQ(tela_->nomeDrone->text(), engine::Localization::Get("drone1"));
    Seconds(0.6);
    // The model grows to its full scale of 450 during the wait above.
    EXPECT_NEAR(tela_->droneAtual->Find("Modelo")->localScale().x, 450.0f, 1.0f);
    ASSERT_TRUE(Tap(kToque));
    Seconds(0.5);
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(tela_->drone[0]->activeSelf());
    EXPECT_EQ(Nivel(1), 1);  // the collect tap draws nothing more
}

TEST_F(DronesScreenTest, SavedLevelsOutsideZeroToTenAreReadAsTheirNearestEnd) {
    // The log is captured before the menu opens, because the warning is written while the levels
    // are read.
    auto log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(log);
    AbreCom(0, {{1, 15}, {2, -3}});
    EXPECT_EQ(tela_->paineis[0].qtd->text(), "10/10");
    EXPECT_TRUE(tela_->paineis[0].max->activeSelf());
    // -3 is read as 0, so drone 2 shows as locked, just like a drone never won.
    EXPECT_TRUE(tela_->paineis[1].cadeado->activeSelf());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "nivelDrone1 15"));
}

TEST_F(DronesScreenTest, WithAllNineAtTenTheChestIsClosedAndPaysNothing) {
    Niveis todos;
    for (int n = 1; n <= 9; ++n)
        todos[n] = 10;
    // 120 cells would buy two chests, so the button is closed because of the levels and not for
    // lack of cells.
    AbreCom(120, todos);
    EXPECT_FALSE(tela_->colBotao->enabled());
    EXPECT_FALSE(tela_->tweenBotao->enabled());
    // Even when opened by force the chest charges nothing, since no drone is left to give or
    // raise.
    Sorteia();
    EXPECT_EQ(Celulas(), 120);
}

TEST_F(DronesScreenTest, AtTheTutorialsDroneStepTheChestFinishesTheTutorialAndStartsTheRun) {
    int jogou = 0;
    AbreCom(50, {}, 41);
    // Replaces the service that starts a run with a counter, so the test can see that it is called
    // once.
    ServicosDoMenu::jogar = [&] { ++jogou; };
    EXPECT_EQ(Tela("Drones/Conteudo/Drones/BotaoBau"), std::string(kBotao));
    ASSERT_TRUE(Tap(kBotao));
    Seconds(1.2);
    ASSERT_TRUE(Tap(kToque));
    // The tutorial is saved as finished when the chest opens, while the run starts only after the
    // prize is taken.
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 50);
    Seconds(0.4);
    ASSERT_TRUE(Tap(kToque));
    Seconds(2.0);
    EXPECT_EQ(jogou, 1);
}

TEST_F(DronesScreenTest, ABalloonClosesUnlessAnotherOneIsOpening) {
    AbreCom(0);
    ASSERT_TRUE(Tap("Menu/Paginas/Telas/Drones/Conteudo/Drones/Drone3/Info"));
    Seconds(0.4);
    auto* baloes = engine::GameObject::Find("Menu/Paginas/Telas/Drones/Conteudo/Drones/Baloes");
    ASSERT_NE(baloes, nullptr);
    EXPECT_TRUE(baloes->activeSelf());
    // The container holds the balloons and is what gets switched on and off; the balloon itself
    // grows to full scale within the 0.4 s wait.
    auto* balao3 = baloes->transform().Find("Balao3");
    EXPECT_NEAR(balao3->localScale().x, 1.0f, 0.01f);
    // Fora takes a tap beside the balloon. The container stays active while the balloon closes,
    // which is why the check waits.
    ASSERT_TRUE(Tap("Menu/Paginas/Telas/Drones/Conteudo/Drones/Baloes/Fora"));
    Seconds(0.4);
    EXPECT_FALSE(baloes->activeSelf());
}

}  // namespace
