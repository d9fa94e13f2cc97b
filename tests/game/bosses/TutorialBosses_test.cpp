/*
 * Follows the introductory run, in which the first boss appears weakened and is not meant to be
 * killed. When its life bar drops to about a quarter, Chefe1Tutorial freezes the fight and sends
 * the boss away, and three seconds later the ninth boss drives in, drops its bomb and wrecks the
 * player's car. A normal stage run is checked beside it to show that the same boss keeps its full
 * life there.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/bosses/Chefe1.h"
#include "game/bosses/Chefe1Tutorial.h"
#include "game/bosses/Chefe9Tutorial.h"
#include "game/car/ControleCarro.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "tests/game/bosses/BossesFixture.h"

namespace {

class TutorialBossesTest : public BossesTest {
  protected:
    // Returns nullptr until the ninth boss is in the enemy container, which lets the tests poll it
    // frame by frame.
    Chefe9Tutorial* Nono() {
        for (auto* t : Obj().inimigosContainer->children())
            if (auto* c = t->gameObject().GetComponent<Chefe9Tutorial>()) return c;
        return nullptr;
    }
};

TEST_F(TutorialBossesTest, TheIntroRunBossIsWeakenedByAFifthBeforeTheStageScaling) {
    Fase(1, 0);
    auto& chefe = Chama<Chefe1>();
    Frame();
    auto& corpo = Corpo(chefe);
    const int32_t fator = ControleFases::Instance->fatorVidaInimigoAtual;
    // The cut comes before the scaling and is rounded to a whole number: 1600 * 0.8 = 1280 goes
    // into Escala. Scaling first could round differently.
    const auto baixa = static_cast<int32_t>(engine::Mathf::RoundHalfEven(1600 * 0.8));
    EXPECT_EQ(corpo.vidaInicial, CarroInimigo::Escala(baixa, fator));
    EXPECT_TRUE(chefe.gameObject().GetComponent<Chefe1Tutorial>()->tutorial);
}

TEST_F(TutorialBossesTest, TheIntroRunsGoalBringsTheWeakenedFirstBossWhateverTheStage) {
    Fase(3, 0);
    EXPECT_EQ(Obj().qualChefe, 0);
    Toca();
    Segundos(1);
    // Meets the run's goal at once, so that the run itself brings the boss instead of the test
    // calling it.
    Gp().varsk = Gp().metaVarsk;
    Segundos(0.5);
    auto* go = Obj().inimigoChefe.get();
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->activeSelf());
    ASSERT_NE(go->GetComponent<Chefe1>(), nullptr);
    EXPECT_TRUE(go->GetComponent<Chefe1Tutorial>()->tutorial);
    EXPECT_EQ(go->GetComponent<Chefe1>()->tempoPausa, 2.0f);
}

TEST_F(TutorialBossesTest, AStageRunBossIsNotWeakened) {
    Fase(1);
    auto& chefe = Chama<Chefe1>();
    Frame();
    EXPECT_EQ(Corpo(chefe).vidaInicial,
              CarroInimigo::Escala(1600, ControleFases::Instance->fatorVidaInimigoAtual));
    EXPECT_FALSE(chefe.gameObject().GetComponent<Chefe1Tutorial>()->tutorial);
}

TEST_F(TutorialBossesTest, TheBossFreezesAtAQuarterOfItsBarAndTheNinthBossWrecksTheCar) {
    Fase(1, 0);
    auto& chefe = Chama<Chefe1>();
    Chega(chefe);
    auto& corpo = Corpo(chefe);
    auto* tutorial = chefe.gameObject().GetComponent<Chefe1Tutorial>();
    corpo.vidaInicial = 160;
    // The quoted bar values are 1.2 * vida / vidaInicial, not the plain life fraction: 34 gives
    // 0.255 and 33 gives 0.2475, one on each side of the 0.25 trigger.
    corpo.vida = 34;  // bar 0.255
    Frame();
    EXPECT_FALSE(tutorial->disparou);
    corpo.vida = 33;  // bar 0.2475
    Frame();
    ASSERT_TRUE(tutorial->disparou);
    const double congelou = engine::Time::time();
    EXPECT_EQ(ControlaGUIGP::Instance->qualTt, 0);
    EXPECT_TRUE(ControlaGUIGP::Instance->alertaTt->activeSelf());
    EXPECT_FALSE(ControlaGUIGP::Instance->podePausar);
    EXPECT_FALSE(corpo.visivel);
    EXPECT_TRUE(chefe.tutorial);
    EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
    EXPECT_TRUE(MoveCarro::Instance->tutorial);
    EXPECT_FALSE(chefe.IsInvoking("Move"));
    // It finishes a move under way, then drives away up the road without firing.
    for (int f = 0; f < 120 && chefe.movendo; ++f)
        Frame();
    const float z = chefe.transform().position().z;
    Segundos(1);
    EXPECT_GT(chefe.transform().position().z, z + 1.0f);
    EXPECT_NEAR(ControleCarro::Instance->transform().position().x, 0.0f, 1e-3f);
    // 3 s after the freeze the ninth boss comes from z 25 at twice the road speed.
    for (int f = 0; f < 240 && !Nono(); ++f)
        Frame();
    ASSERT_NE(Nono(), nullptr);
    // Counted from the frame in which disparou was seen, with two frames of tolerance for the
    // stepping.
    EXPECT_NEAR(engine::Time::time() - congelou, 3.0, 2.0 / 60.0);
    auto* nono = Nono();
    EXPECT_GT(nono->transform().position().z, 20.0f);
    EXPECT_TRUE(Vu().vivo);
    for (int f = 0; f < 900 && !nono->largou; ++f)
        Frame();
    ASSERT_TRUE(nono->largou);
    EXPECT_LE(nono->transform().position().z, Chefe9Tutorial::kZLarga);
    EXPECT_TRUE(nono->bomba->activeSelf());
    EXPECT_EQ(Vu().tutorial, 1);
    EXPECT_FALSE(MoveCarro::Instance->faseCompleta);
    EXPECT_FALSE(Vu().vivo);
    // The first boss never died: no achievement, no tutorial step.
    EXPECT_EQ(Journaled("gamesService.report_progress"), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Save().Load<int32_t>("tutorial", -1), 0);
}

}  // namespace
