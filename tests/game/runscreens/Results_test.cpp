/*
 * Checks how a run is settled and shown once it ends: what is added to the saved totals, and which
 * result panel opens next. A test loads a run, sets its score and distance directly, and ends it
 * by wrecking the car, clearing the boss or opening the results itself. After a death the lens
 * screen leads to the mission, rivals or main panel, depending on the mission, the mode and the
 * tutorial step. Waits matter, because the death screen, the slides and the count-ups all run on
 * game time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/car/MoveCarro.h"
#include "game/run/TutorialGP.h"
#include "game/runscreens/ControlaRivais.h"
#include "game/runscreens/RetornoGameplay.h"
#include "game/ui/NumberExtensions.h"
#include "tests/game/runscreens/RunScreensFixture.h"

namespace {

class ResultsTest : public RunScreensTest {
  protected:
    // Sets the run's totals so far; it does not add to them. A second call in the same run must
    // therefore pass the larger running total.
    void Ganha(double varsk, double distancia) {
        Gp().varsk = varsk;
        Gp().distancia = distancia;
    }
    // The score accumulated over runs, read from the save so that only what was really stored
    // counts.
    double Ranking() { return Save().Load<double>("varskTotalGrande", 0.0); }
    float Distancia() { return Save().Load<float>("distanciaTotal", 0.0f); }
    // The boss is destroyed: the stage clear, then the results.
    void MataChefe() {
        // Opens the lens and the results itself, so callers do not follow it with CliqueLente as
        // they do after Morre.
        Gp().CompletouFase();
        Gui().IniciaLente();
        Gui().IniciaTelaFinal(true);
    }
};

TEST_F(ResultsTest, ARunThatSavesAtEveryDeathAndAtTheQuitCountsItsScoreAndDistanceOnce) {
    Save().Save<double>("varskTotalGrande", 500.0);
    Corrida();
    Toca();
    Ganha(1000.0, 50.0);
    Gp().totalMoedas = 7;
    Morre();
    EXPECT_DOUBLE_EQ(Ranking(), 1500.0);
    EXPECT_FLOAT_EQ(Distancia(), 50.0f);
    EXPECT_EQ(Save().Load<int32_t>("ouroColetado", 0), 7);
    // Gives the player gems to continue with, so the same run can go on and be saved a second
    // time.
    Gemas().gemaAtual = 100;
    Continua::Instance->Continuar();
    ASSERT_TRUE(Vu().vivo);
    Segundos(1.0);
    Ganha(1600.0, 80.0);
    Gp().totalMoedas = 9;
    Morre();
    // Only the gain since the last save is added: 500 + 1000 = 1500 at the first death, then 1600
    // - 1000 = 600 more gives 2100. Adding the full score again would give 3100.
    EXPECT_DOUBLE_EQ(Ranking(), 2100.0);
    EXPECT_FLOAT_EQ(Distancia(), 80.0f);
    EXPECT_EQ(Save().Load<int32_t>("ouroColetado", 0), 9);  // the run's total, not a sum
    Gp().varsk = 1700.0;
    // Saving on quit follows the same rule: the score rose by 100 and the distance did not move,
    // so only the ranking changes.
    Gui().SalvaDados();
    EXPECT_DOUBLE_EQ(Ranking(), 2200.0);
    EXPECT_FLOAT_EQ(Distancia(), 80.0f);
    // A normal run must not create the event score.
    EXPECT_FALSE(Save().KeyExists("varskEvento"));
}

TEST_F(ResultsTest, EventRunsAddTheirScoreToTheMonthsEventScore) {
    Save().Save<int32_t>("histCarro1", 1);
    Save().Save<float>("varskEvento", 100.0f);
    Corrida(4, 100, Tipo::Rush);
    Toca();
    Ganha(250.0, 10.0);
    Morre();
    // The 100 already saved plus this run's 250.
    EXPECT_FLOAT_EQ(Save().Load<float>("varskEvento", 0.0f), 350.0f);
    EXPECT_FLOAT_EQ(Save().Load<float>("varskUltimoEvento", 0.0f), 350.0f);
    // Straight to the main panel, which shows the score and no record badge.
    EXPECT_EQ(Gui().qualTela, Tela::Final_3);
    EXPECT_FALSE(Gui().melhorDunveld->activeSelf());
    EXPECT_EQ(Gui().dunveldFinal->text(), "250");
    // Event runs are not counted as games played, while the normal run at tutorial step 50 further
    // down is.
    EXPECT_EQ(Save().Load<int32_t>("qtdJogadas", 0), 0);
}

TEST(ScoreText, FormatAndCountUpTexts) {
    // Both formatters cut instead of rounding: 12999999 is still 12M and 249999 is 249K. A number
    // as large as 99999 is written out in full.
    EXPECT_EQ(NumberExtensions::ToScoreString(12345678.0), "12M");
    EXPECT_EQ(NumberExtensions::ToScoreString(123456.0), "123K");
    EXPECT_EQ(NumberExtensions::ToScoreString(99999.0), "99999");
    EXPECT_EQ(ControlaGUIGP::TextoContando(12999999), "12M");
    EXPECT_EQ(ControlaGUIGP::TextoContando(249999), "249K");
    EXPECT_EQ(ControlaGUIGP::TextoContando(99999), "99999");
}

TEST_F(ResultsTest, ACountUpShowsThousandsWhileRunningAndTheWholeNumberAtItsEnd) {
    Corrida();
    auto* label = Gui().ouroFinal.get();
    // A marker text, so that an untouched label can be told from one the count has written to.
    label->setText("scene");
    // The two times add up to 0.9 s. The checks fall at 0.3 s, before the count starts, at 0.65 s,
    // while it runs, and at 1.15 s, after its end.
    Gui().StartCoroutine(Gui().Contador(0, 250000, label, 0.5f, 0.4f));
    Segundos(0.3);
    EXPECT_EQ(label->text(), "scene");  // still waiting
    Segundos(0.35);
    EXPECT_EQ(label->text().back(), 'K');
    EXPECT_EQ(Gui().contagem->playCount(), 1);
    Segundos(0.5);
    EXPECT_EQ(label->text(), "250000");
    // Small counts play their own sound.
    Gui().StartCoroutine(Gui().Contador(0, 3, label, 0.5f, 0.0f));
    Segundos(0.6);
    EXPECT_EQ(Gui().contagem3->playCount(), 1);
    EXPECT_EQ(label->text(), "3");
}

TEST_F(ResultsTest, NoCoinsNoGoldCountUp) {
    Corrida();
    Toca();
    Gui().ouroFinal->setText("scene");
    // Without a mission the lens leads straight to the rivals panel, Final_2.
    Gp().temMissao = false;
    Morre();
    Gui().CliqueLente();
    EXPECT_EQ(Gui().qualTela, Tela::Final_2);
    Segundos(1.5);
    EXPECT_EQ(Gui().ouroFinal->text(), "scene");
}

// A menu started alone (no start-up scene) leaves no game variables: nothing says a mission runs, so the
// results go straight to the rivals and no empty mission block shows.
TEST_F(ResultsTest, ARunWithoutTheGameVariablesHasNoMissionPanel) {
    SaveDeJogador(4);
    Save().Save<int32_t>("missaoEtapaAtual", 2);
    game::PrepareRun(0, 0);
    // Destroyed after PrepareRun and before the scene loads, so the run starts without the
    // variables even though the save holds a mission stage.
    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Gameplay"));
    Frame();
    EXPECT_FALSE(Gp().temMissao);
    // Marks the tutorial as finished on the live object, if the scene has one.
    if (auto* t = TutorialGP::Instance.get()) t->tutorial = 100;
    Toca();
    Gui().IniciaLente();
    Gui().IniciaTelaFinal(false);
    EXPECT_EQ(Gui().qualTela, Tela::Final_2);
    EXPECT_FLOAT_EQ(Gui().finalMissao->transform().localPosition().x, -ControlaGUIGP::kFora);
}

TEST_F(ResultsTest, TheRivalsPanelShowsTheRosterOfTheStagePlayed) {
    struct Caso {
        int stage;
        bool chefe;
    };
    // Stage 6 is tried with and without the boss. Stage 30 checks the end of the roster: its index
    // is 29, so its rivals are 116 to 119, the last of the 120 entries.
    for (auto c : {Caso{6, false}, Caso{6, true}, Caso{30, true}}) {
        const int32_t s = c.stage - 1;
        // Clears the beaten rivals before each case, so a check mark can only come from the case's
        // own run.
        Save().Save<std::vector<int32_t>>("rivaisMortos", std::vector<int32_t>(120, 0));
        Corrida(c.stage);
        Toca();
        Gp().temMissao = false;
        // Only the second rival is taken, so only the check mark at index 1 may show.
        Gp().rivalColetado2 = true;
        if (c.chefe) {
            MataChefe();
            EXPECT_EQ(Eventos("battle_defeat_boss"), 1);
            // The event carries the zero-based stage, so stage 6 is logged as 5.
            EXPECT_EQ(Parametro("level"), std::to_string(s));
            EXPECT_TRUE(RetornoGameplay::CanShowRatingAfterGameplay);
        } else {
            Morre();
            Gui().CliqueLente();
        }
        ASSERT_EQ(Gui().qualTela, Tela::Final_2) << c.stage;
        auto& r = *ControlaRivais::Instance;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Gui().nomesRivais[i]->text(), r.NomeRival(4 * s + i)) << c.stage;
            EXPECT_EQ(Gui().fotosRivais[i]->spriteName(), r.Rival(4 * s + i)) << c.stage;
            EXPECT_EQ(Gui().checksRivais[i]->activeSelf(), i == 1);
        }
        EXPECT_EQ(Gui().nomeChefe->text(), r.NomeChefe(s));
        EXPECT_EQ(Gui().checkChefe->activeSelf(), c.chefe);
        if (c.chefe) {
            EXPECT_EQ(Save().Load<int32_t>("passouFase", 0), 1) << c.stage;
        }
        // The cases share one fixture. Without this cleanup the boss event of stage 6 would make
        // the count 2 at stage 30, and an old passouFase would satisfy the check there.
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
        Save().DeleteKey("passouFase");
        eventos_.clear();
    }
    // The last stage's first clear marks the game as passed.
    EXPECT_TRUE(Save().Load<bool>("fim", false));
}

TEST_F(ResultsTest, APostGameClearShowsTheTrophyAndPaysNoStagePrize) {
    // With the game already marked as passed, clearing the last stage again must not leave a stage
    // prize for the menu to pay.
    Save().Save<bool>("fim", true);
    Corrida(30);
    Toca();
    Gp().temMissao = false;
    MataChefe();
    EXPECT_TRUE(Gui().telaFinalTaca->activeSelf());
    EXPECT_FALSE(Gui().telaFinalRivais->activeSelf());
    EXPECT_FALSE(Save().KeyExists("passouFase"));
}

TEST_F(ResultsTest, AtTutorialStep50TheResultsGoStraightToTheMainPanel) {
    Corrida(1, 50);
    Toca();
    // A mission is set on purpose: step 50 must skip its panel even so.
    Gp().temMissao = true;
    Morre();
    EXPECT_EQ(Gui().qualTela, Tela::Final_3);
    EXPECT_TRUE(Gui().telaFinal->activeSelf());
    EXPECT_FLOAT_EQ(Gui().finalMissao->transform().localPosition().x, -ControlaGUIGP::kFora);
    Segundos(1.0);
    // The rivals panel slid out (it was not placed) and the main panel is in.
    EXPECT_NEAR(Gui().finalRivais->transform().localPosition().x, -ControlaGUIGP::kFora, 1e-2f);
    EXPECT_NEAR(Gui().finalPrincipal->transform().localPosition().x, 0.0f, 1e-2f);
    EXPECT_EQ(Save().Load<int32_t>("qtdJogadas", 0), 1);
    // 4 s on the main panel, then the menu.
    Segundos(3.5);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
}

TEST_F(ResultsTest, TheMainPanelCountsUpAndShowsTheRecordBadge) {
    Corrida();
    Toca();
    Gp().temMissao = false;
    Gp().bateuRecorde = true;
    Gp().qtdInimigosMortos = 3;
    Ganha(5000.0, 120.4);
    Morre();
    // The first click leaves the lens for the rivals panel, the second goes on to the main panel.
    Gui().CliqueLente();
    Gui().CliqueLente();
    ASSERT_EQ(Gui().qualTela, Tela::Final_3);
    Segundos(1.5);
    // The distance of 120.4 is shown without its fraction.
    EXPECT_EQ(Gui().distanciaFinal->text(), "120");
    EXPECT_EQ(Gui().destruidosFinal->text(), "3");
    EXPECT_TRUE(Gui().melhorDunveld->activeSelf());
    EXPECT_EQ(Gui().melhorSom->playCount(), 1);
    EXPECT_NEAR(Gui().bandeiraEsq->transform().localEulerAngles().z, 0.0f, 0.5f);
}

}  // namespace
