/*
 * Checks one run from setup to pause: start values by mode, the growth of speed, score and
 * difficulty, and what a pause saves. A test writes the save first and then calls Carrega, which
 * builds the run from it. After that it lets time pass, or calls a tick such as Aceleracao or
 * ContaVarsk directly with primeiroToque set, since the run stands still without it. Tests with
 * several runs destroy the VariaveisDeJogo object in between, so its values do not pass to the
 * next run.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/ControleCarro.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "tests/game/run/RunFixture.h"

namespace {

class ControlaGameplayTest : public RunTest {};

TEST_F(ControlaGameplayTest, SetUpByMode) {
    struct Caso {
        Tipo modo;
        float velocidade, maxima, periodo;
        bool atira;
        int dificuldade;
    };
    for (Caso c : {Caso{Tipo::Normal, 4, 16, 1.15f, true, 0}, Caso{Tipo::Dodge, 8, 25, 0.15f, false, 0},
                   Caso{Tipo::Rush, 8, 25, 0.15f, false, 0}, Caso{Tipo::Heavy, 8, 25, 0.15f, true, 0},
                   Caso{Tipo::Bullet, 7, 22, 0.3f, true, 0}, Caso{Tipo::Freestyle, 7, 23, 0.15f, true, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.modo));
        SaveDeJogador(4);
        Carrega(c.modo);
        EXPECT_EQ(Gp().velocidade, c.velocidade);
        EXPECT_EQ(Gp().velocidadeMaxima, c.maxima);
        EXPECT_FLOAT_EQ(Gp().periodoAceleracao, c.periodo);
        EXPECT_EQ(MoveCarro::Instance->atira, c.atira);
        EXPECT_EQ(Gp().fatorDificuldade, c.dificuldade);
        // Starting at level 3 counts as one change, not three.
        EXPECT_EQ(ControlaInimigos::Instance->qtdMudancasDificuldade, c.dificuldade == 3 ? 1 : 0);
        // A mission is allowed in Normal only; for Normal itself this is false whatever temMissao
        // holds.
        EXPECT_EQ(Gp().temMissao && c.modo != Tipo::Normal, false);
        EXPECT_TRUE(VariaveisDeJogo::Instance->vemGP);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(ControlaGameplayTest, StageRunGoalThresholdsAndTrainingOverrides) {
    struct Caso {
        int stage, tutorial;
        float velocidade;
        double meta;
    };
    auto padrao = DadosDasFases::Padrao();
    // At tutorial 100 the goal is the table entry of stage less one. The values 30, 40 and 50
    // replace goal and start speed, whatever the stage.
    for (Caso c : {Caso{1, 100, 4, static_cast<double>(padrao.metaVarsk[0])},
                   Caso{30, 100, 4, static_cast<double>(padrao.metaVarsk[29])}, Caso{5, 30, 3, 250},
                   Caso{5, 40, 3.5f, 300}, Caso{5, 50, 4, 350}}) {
        SCOPED_TRACE(c.stage * 1000 + c.tutorial);
        SaveDeJogador(c.stage, c.tutorial);
        Carrega(Tipo::Normal);
        EXPECT_EQ(Gp().velocidade, c.velocidade);
        EXPECT_DOUBLE_EQ(Gp().metaVarsk, c.meta);
        // Shares of the goal in force, in training too: 250 gives 50, 112.5 and 187.5.
        EXPECT_DOUBLE_EQ(Gp().fator1, c.meta * 0.2);
        EXPECT_DOUBLE_EQ(Gp().fator2, c.meta * 0.45);
        EXPECT_DOUBLE_EQ(Gp().fator3, c.meta * 0.75);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(ControlaGameplayTest, PostGameUsesTheFinalGoalTopSpeed24AndTheFixedCarFactors) {
    SaveDeJogador(30);
    // Saved before Carrega, because the setup picks goal, top speed and car factors by it.
    Save().Save("fim", true);
    Carrega(Tipo::Normal);
    EXPECT_DOUBLE_EQ(Gp().metaVarsk, 2000000000.0);
    EXPECT_EQ(Gp().velocidadeMaxima, 24.0f);
    EXPECT_EQ(ControleFases::Instance->fatorVarskDoCarroAtual, 17000);
    EXPECT_EQ(ControleFases::Instance->fatorPoderTiroAtual, 870);
    EXPECT_FLOAT_EQ(Vu().vida, 950.0f);
}

TEST_F(ControlaGameplayTest, NothingMovesBeforeTheFirstTouchThenTheStageRampReaches16In24Steps) {
    SaveDeJogador(2);
    Carrega(Tipo::Normal);
    Segundos(5);
    EXPECT_EQ(Gp().velocidade, 4.0f);
    EXPECT_EQ(Gp().varsk, 0.0);
    EXPECT_EQ(Gp().distancia, 0.0);
    Toca();
    // Each step adds 0.5: 23 steps give 4 + 11.5 = 15.5, the 24th gives 16. The extra 0.05 seconds
    // step just past the 23rd.
    Segundos(1.15 * 23 + 0.05);
    EXPECT_EQ(Gp().velocidade, 15.5f);
    Segundos(1.15);
    EXPECT_EQ(Gp().velocidade, 16.0f);
    Segundos(5);
    EXPECT_EQ(Gp().velocidade, 16.0f);
    EXPECT_EQ(Gp().velocidadeAlternativa, 16.0f);
    EXPECT_GT(Gp().distancia, 0.0);
    EXPECT_GT(Gp().xpTotal, 0.0);
}

TEST_F(ControlaGameplayTest, LastStepMayPassTheMaximumAndParaEventosFreezesIt) {
    SaveDeJogador(2);
    Carrega(Tipo::Normal);
    Gp().primeiroToque = true;
    // The maximum is compared before the step: 15.8 is under 16, so the full 0.5 is added.
    Gp().velocidade = 15.8f;
    Gp().Aceleracao();
    EXPECT_FLOAT_EQ(Gp().velocidade, 16.3f);
    // Far below the maximum, so only paraEventos can hold the speed.
    Gp().velocidade = 5;
    Gp().paraEventos = true;
    Gp().Aceleracao();
    EXPECT_EQ(Gp().velocidade, 5.0f);
}

TEST_F(ControlaGameplayTest, HeavyClimbsAndCountsTwiceAsFastAsRush) {
    SaveDeJogador(2);
    Carrega(Tipo::Rush);
    Toca();
    Segundos(0.9);
    float rush = Gp().velocidade;
    double rushVarsk = Gp().varsk;
    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    Carrega(Tipo::Heavy);
    Toca();
    Segundos(0.9);
    // Both modes start at 8, so the gain above 8 is compared. The score needs only 1.9 times,
    // which leaves slack around the double.
    EXPECT_FLOAT_EQ(Gp().velocidade - 8.0f, 2.0f * (rush - 8.0f));
    EXPECT_GT(Gp().varsk, 1.9 * rushVarsk);
}

TEST_F(ControlaGameplayTest, ScoreTickAppliesEachFactorAndIsCappedAtTheGoal) {
    struct Caso {
        int especial;
        bool carroPior;
        float bonus;
        double esperado;  // per tick at speed 10 with car factor 7
    };
    // A tick adds speed x car factor x 0.2, here 10 x 7 x 0.2 = 14. Special 3 with a bonus of 2
    // gives 14 x 2 x 1.5 = 42. When the car is weaker than the stage, special 2 adds nothing.
    for (Caso c : {Caso{0, false, 1, 14.0}, Caso{2, false, 1, 14.0 * 1.3}, Caso{3, false, 2, 14.0 * 2 * 1.5},
                   Caso{2, true, 1, 14.0}}) {
        SCOPED_TRACE(c.especial * 10 + c.carroPior);
        SaveDeJogador(7);
        Save().Save<int32_t>("especialAtual", c.especial);
        Save().Save<int32_t>("carroEmUso", c.carroPior ? 1 : 3);
        Carrega(Tipo::Normal);
        EXPECT_EQ(Obj().carroPior, c.carroPior);
        // Set after Carrega, because the setup writes the factor of the car in use.
        ControleFases::Instance->fatorVarskDoCarroAtual = 7;
        Gp().primeiroToque = true;
        Gp().velocidade = 10;
        Gp().bonusVarsk = c.bonus;
        Gp().ContaVarsk();
        EXPECT_NEAR(Gp().varsk, c.esperado, 1e-4);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(ControlaGameplayTest, EnemyRewardPastTheGoalIsCutBackByTheNextTickButEventRunsHaveNoCap) {
    SaveDeJogador(1);
    Carrega(Tipo::Normal);
    Gp().primeiroToque = true;
    Gp().varsk = Gp().metaVarsk + 500;
    Gp().ContaVarsk();
    EXPECT_DOUBLE_EQ(Gp().varsk, Gp().metaVarsk);
    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    Carrega(Tipo::Dodge);
    Gp().primeiroToque = true;
    Gp().varsk = 1e12;
    // Event runs count through this tick, which keeps adding with no cap.
    Gp().ContaVarskEventos();
    EXPECT_GT(Gp().varsk, 1e12);
}

TEST_F(ControlaGameplayTest, ScoreKeepsCountingSinglePointsPastFloatPrecision) {
    SaveDeJogador(30);
    Save().Save("fim", true);
    Carrega(Tipo::Normal);
    Gp().primeiroToque = true;
    // 2 to the 24th: from here a 32-bit float cannot hold the next whole number, and the added
    // point would be lost. The post-game goal of two billion keeps the cap away.
    Gp().varsk = 16777216.0;
    Gp().multiplicador = 1;
    ControleFases::Instance->fatorVarskDoCarroAtual = 1;
    Gp().velocidade = 5;  // adds exactly 1 per tick
    Gp().ContaVarsk();
    EXPECT_DOUBLE_EQ(Gp().varsk, 16777217.0);
}

TEST_F(ControlaGameplayTest, DifficultyJumpsStraightToTheCrossedLevelOnce) {
    SaveDeJogador(1);
    Carrega(Tipo::Normal);
    auto& ini = *ControlaInimigos::Instance;
    Gp().primeiroToque = true;
    // Without speed a tick adds nothing, so the score stays at the share assigned below.
    Gp().velocidade = 0;
    Gp().varsk = Gp().metaVarsk * 0.1;
    Gp().ContaVarsk();
    EXPECT_EQ(Gp().fatorDificuldade, 0);
    // 0.8 is past all three thresholds, 0.2, 0.45 and 0.75, so one tick goes from level 0 to 3 and
    // counts one change.
    Gp().varsk = Gp().metaVarsk * 0.8;
    Gp().ContaVarsk();
    EXPECT_EQ(Gp().fatorDificuldade, 3);
    EXPECT_EQ(ini.qtdMudancasDificuldade, 1);
    EXPECT_EQ(ini.fatorDificuldade, 3);
    Gp().ContaVarsk();
    EXPECT_EQ(ini.qtdMudancasDificuldade, 1);
}

TEST_F(ControlaGameplayTest, DifficultyStepsOneByOneAsTheScoreClimbs) {
    SaveDeJogador(1);
    Carrega(Tipo::Normal);
    Gp().primeiroToque = true;
    Gp().velocidade = 0;
    // Each share is just past one threshold, so level 3 takes three changes here.
    for (double p : {0.21, 0.46, 0.76}) {
        Gp().varsk = Gp().metaVarsk * p;
        Gp().ContaVarsk();
    }
    EXPECT_EQ(Gp().fatorDificuldade, 3);
    EXPECT_EQ(ControlaInimigos::Instance->qtdMudancasDificuldade, 3);
}

TEST_F(ControlaGameplayTest, ScoreLabelFormat) {
    EXPECT_EQ(ControlaGameplay::FormataVarsk(123456), "123K");
    EXPECT_EQ(ControlaGameplay::FormataVarsk(12345678), "12M");
    EXPECT_EQ(ControlaGameplay::FormataVarsk(99999), "99999");
    // The form is chosen before rounding: 99999.6 is under 100000, so it gets no K and rounds up
    // to six digits.
    EXPECT_EQ(ControlaGameplay::FormataVarsk(99999.6), "100000");
}

TEST_F(ControlaGameplayTest, SensitivityPicksTheFieldOfView) {
    // A stored 5 does not widen the view past 100 but gives the same 85 as 0.
    for (auto [pref, fov] : {std::pair{-3, 70.0f}, {0, 85.0f}, {3, 100.0f}, {5, 85.0f}}) {
        SCOPED_TRACE(pref);
        engine::Preferences::Instance().SetInt("sensibilidade", pref);
        SaveDeJogador(1);
        Carrega(Tipo::Normal);
        EXPECT_EQ(Gp().campoDeVisao, fov);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(ControlaGameplayTest, PauseSavesTheLootByModeAndResumeSavesNothing) {
    for (Tipo modo : {Tipo::Normal, Tipo::Bullet}) {
        SCOPED_TRACE(static_cast<int>(modo));
        SaveDeJogador(3);
        // Removed so that KeyExists shows what this run wrote.
        Save().DeleteKey("missaoColetados");
        Save().DeleteKey("ouroColetado");
        Carrega(modo);
        Gp().totalMoedas = 12;
        Gp().totalGemas = 3;
        Gp().xpTotal = 10.5;
        Gp().xpPego = 2000;
        Gp().itensMissao = 4;
        Gp().OnApplicationPause(false);
        EXPECT_FALSE(Save().KeyExists("ouroColetado"));
        Gp().OnApplicationPause(true);
        // A second pause stores the same totals again and does not add to them: ouroColetado stays
        // 12.
        Gp().OnApplicationPause(true);
        EXPECT_EQ(Save().Load<int32_t>("ouroColetado", -1), 12);
        EXPECT_EQ(Save().Load<int32_t>("gemasColetadas", -1), 3);
        EXPECT_EQ(Save().Load<int32_t>("xpColetado", -1), 2010);  // 2010.5 rounds to even
        EXPECT_EQ(Save().KeyExists("missaoColetados"), modo == Tipo::Normal);
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(ControlaGameplayTest, MissingOrShortRivalListReadsAs120Zeros) {
    EXPECT_EQ(ControlaGameplay::LeRivaisMortos(), std::vector<int32_t>(120, 0));
    Save().Save("rivaisMortos", std::vector<int32_t>{1, 1, 1});
    // A short list keeps its entries and is filled up with zeros to 120.
    auto lista = ControlaGameplay::LeRivaisMortos();
    ASSERT_EQ(lista.size(), 120u);
    EXPECT_EQ(lista[2], 1);
    EXPECT_EQ(lista[3], 0);
    SaveDeJogador(6);
    Carrega(Tipo::Normal);  // no crash, no quit
    EXPECT_EQ(Gp().rivaisMortos.size(), 120u);
}

TEST_F(ControlaGameplayTest, MissionCounterAlertsOnceOnReachingTheStep) {
    SaveDeJogador(2);
    Save().Save<int32_t>("missaoColetados", 18);
    Carrega(Tipo::Normal);
    Gp().temMissao = true;
    Gp().missaoConcluida = false;
    Gp().itensMissao = 18;
    Gp().totalMissao = 20;
    Gp().ContaMissao();
    EXPECT_EQ(Gp().missaoTexto, "19/20");
    Gp().ContaMissao();
    // The third call is past the goal: the text stays at 20/20 and missaoColetados at the two
    // items counted.
    Gp().ContaMissao();
    EXPECT_EQ(Gp().missaoTexto, "20/20");
    EXPECT_EQ(Gp().missaoColetados, 2);
    EXPECT_TRUE(ControlaGUIGP::Instance->alertaMissaoAtivo);
}

// Weapon and score boosters bought: their icons stack under each other, their fills count down from the
// first touch, and each icon shrinks away when its booster ends.
TEST_F(ControlaGameplayTest, BoosterIconsStackAndTheirFillsCountDownFromTheFirstTouch) {
    SaveDeJogador(2);
    Carrega(Tipo::Normal);
    Gp().boostTiro = Gp().boostDunveld = true;
    Gp().OrganizaBoosts();
    // Lets the icons settle. The booster not bought keeps scale 0 and takes no place, so the
    // weapon icon comes first at -220 and the score icon 75 below.
    Segundos(0.5);
    auto& tiro = *Gp().iconeBoostTiro;
    auto& pontos = *Gp().iconeBoostDunveld;
    EXPECT_NEAR(Gp().iconeBoostUltra->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(tiro.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(tiro.localPosition().y, -220.0f, 1e-3f);
    EXPECT_NEAR(pontos.localPosition().y, -295.0f, 1e-3f);
    EXPECT_NEAR(Gp().fill2->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(Gp().fill2->enabled());
    Toca();
    // The weapon booster runs 25 seconds: its fill is half-way after 12.5, and 13 more pass its
    // end.
    Segundos(12.5);
    EXPECT_TRUE(Gp().fill2->enabled() && Gp().fill3->enabled());
    EXPECT_NEAR(Gp().fill2->tweenFactor(), 0.5f, 0.01f);
    EXPECT_FALSE(Gp().fill1->enabled());
    Segundos(13.0);
    EXPECT_FALSE(Gp().boostTiro);
    EXPECT_NEAR(tiro.localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pontos.localPosition().y, -220.0f, 1e-3f) << "the score icon moves up into the free place";
}

TEST_F(ControlaGameplayTest, WeaponBoosterEndGivesBackOnlyTheLevelItAdded) {
    SaveDeJogador(2);
    Carrega(Tipo::Normal);
    MoveCarro::Instance->levelTiro = 3;
    // With no booster active the call leaves the level alone; with boostTiro set it takes off one,
    // from 3 to 2.
    Gp().TiraBoostTiro();
    EXPECT_EQ(MoveCarro::Instance->levelTiro, 3);
    Gp().boostTiro = true;
    Gp().TiraBoostTiro();
    EXPECT_EQ(MoveCarro::Instance->levelTiro, 2);
}

}  // namespace
