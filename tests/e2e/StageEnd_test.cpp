#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/RoadTouch.h"
#include "game/run/RunFixture.h"
#include "game/runscreens/ControlaGUIGP.h"

namespace {

// Whole stages driven to their end: the score climbs by driving, the ladder raises its alerts, the end boss
// comes and the car's own fire brings it down; the stage clear then saves what the menu settles.
class StageEndTest : public RunTest {
  protected:
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        RunTest::TearDown();
    }

    // Drives until the results open or `limite` seconds pass, keeping the car under the given target (the
    // end boss once it is on the road, else the middle lane). The car cannot die: the test is about the end.
    void Dirige(double limite, std::vector<const engine::Ref<engine::GameObject>*> alvos = {}) {
        Vu().vida = Vu().vidaAtual = 1.0e9f;
        float x = 0.0f;
        RoadTouch::Began(x);
        Frame();
        ASSERT_TRUE(Gp().primeiroToque);
        const int quadros = static_cast<int>(limite * 60.0);
        for (int i = 0; i < quadros && !ControlaGUIGP::Instance->telaFinal->activeSelf(); ++i) {
            float destino = 0.0f;
            for (const auto* alvo : alvos)
                if (*alvo && (*alvo)->activeInHierarchy()) destino = (*alvo)->transform().position().x;
            x += std::clamp(destino - x, -0.2f, 0.2f);
            RoadTouch::Moved(x);
            Frame();
        }
        RoadTouch::Ended(x);
        Frame();
    }
};

TEST_F(StageEndTest, TheFirstStageEndsWithItsSubBossKilledByTheCarsFire) {
    SaveDeJogador(1, 61);  // the player has just tapped Play in the training
    Save().Save("rivaisMortos", std::vector<int32_t>(120, 0));
    Carrega(Tipo::Normal);
    ASSERT_TRUE(Gp().temSubChefe);
    Dirige(400.0, {&Obj().inimigoSubChefe});
    EXPECT_TRUE(Gp().criouSubChefe);
    EXPECT_TRUE(Gp().completouFase);
    EXPECT_EQ(Save().Load<int32_t>("qtdJogadas", 0), 1);
    EXPECT_EQ(Save().Load<int32_t>("faseAtual", 0), 2);
    EXPECT_EQ(Save().Load<int32_t>("passouFase", 0), 1);
    // Saved at the clear; the distance still counts until the car has left.
    const int32_t xp = Save().Load<int32_t>("xpColetado", -1);
    EXPECT_GT(xp, 0);
    EXPECT_LE(xp, Gp().XPDaCorrida());
    // The first sub-boss moves the tutorial on to the missions.
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 70);
}

TEST_F(StageEndTest, ATrainingRunEndsAtItsGoalWithoutABoss) {
    SaveDeJogador(1, 30);
    Carrega(Tipo::Normal);
    Dirige(120.0);
    EXPECT_EQ(ControlaGUIGP::Instance->nivelTut->text(),
              engine::Localization::Get("tutorialTreino") + " 1/3");
    EXPECT_TRUE(Gp().completouFase);
    EXPECT_FALSE(Obj().inimigoSubChefe && Obj().inimigoSubChefe->activeSelf());
    EXPECT_EQ(Save().Load<int32_t>("faseAtual", 0), 1);
    EXPECT_GT(Save().Load<int32_t>("xpColetado", -1), 0);
}

TEST_F(StageEndTest, AStageWithAPreBossFightsItMidwayThenEndsWithTheSubBoss) {
    SaveDeJogador(5);
    Save().Save<int32_t>("carroEmUso", 2);  // the car of the stage's gang
    Carrega(Tipo::Normal);
    // The draw is half the runs; this run has one at 40 % of the goal.
    Gp().temPreChefe = true;
    ControlaInimigos::Instance->temPreChefe = true;
    Gp().varskPreChefe = static_cast<int32_t>(Gp().metaVarsk * 0.4);
    Dirige(400.0, {&Obj().inimigoPreChefe, &Obj().inimigoSubChefe});
    EXPECT_FALSE(ControlaGUIGP::Instance->tipoPreChefe->text().empty());
    EXPECT_TRUE(Gp().matouPreChefe);
    EXPECT_EQ(Save().Load<int32_t>("ultimoPreChefe", 0), 1);
    EXPECT_TRUE(Gp().completouFase);
    EXPECT_EQ(Save().Load<int32_t>("faseAtual", 0), 6);
    EXPECT_EQ(Save().Load<int32_t>("passouFase", 0), 1);
}

TEST_F(StageEndTest, TheIntroRunMeetsTheFirstBossAndEndsWithTheScriptedWreck) {
    SaveDeJogador(1, 0);
    Carrega(Tipo::Normal);
    ASSERT_FALSE(Gp().temSubChefe);
    Vu().vida = Vu().vidaAtual = 1.0e9f;
    float x = 0.0f;
    RoadTouch::Began(x);
    Frame();
    for (int i = 0; i < 200 * 60 && Vu().vivo; ++i) {
        const auto& chefe = Obj().inimigoChefe;
        float destino = chefe && chefe->activeInHierarchy() ? chefe->transform().position().x : 0.0f;
        x += std::clamp(destino - x, -0.2f, 0.2f);
        // Safe on the way to the boss; from the fight on, the car has its own life, which the scripted
        // wreck takes.
        if (Gp().criouSubChefe && Vu().vida > 1.0e6f) Vu().vida = Vu().vidaAtual = 2000.0f;
        RoadTouch::Moved(x);
        Frame();
    }
    EXPECT_TRUE(ControlaGUIGP::Instance->ArrivedOnBoss());
    EXPECT_TRUE(Gp().criouSubChefe);
    EXPECT_EQ(Vu().tutorial, 1);
    // The wreck, then the intro's next instruction instead of the death screen.
    EXPECT_FALSE(Vu().vivo);
    RoadTouch::Ended(x);
    Segundos(4.0);
    EXPECT_EQ(ControlaGUIGP::Instance->qualTt, 1);
    EXPECT_FALSE(Gp().completouFase);
    // The instruction leaves for the results, and the menu is to pay the intro's XP.
    Segundos(2.0);
    EXPECT_EQ(ControlaGUIGP::Instance->qualTela, ControlaGUIGP::TelaID::Final_3);
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 10);
    EXPECT_EQ(Save().Load<int32_t>("xpColetado", 0), 110000);
}

}  // namespace
