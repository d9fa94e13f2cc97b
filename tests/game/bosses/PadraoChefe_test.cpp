/*
 * Exercises the behaviour that bosses share through PadraoChefe: choosing a lane, driving in,
 * moving sideways by glide or tween, taking relay damage and dying. Tests that need a settled boss
 * bring it to its post first, then often cancel its timers so that only the movement or damage
 * under test changes its state. Lane choice and relay damage also depend on the bridge flags in
 * ControlaInimigos, and a death writes to the save, the run controllers and the traffic state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Random.h"
#include "game/bosses/Chefe1.h"
#include "game/bosses/Chefe2.h"
#include "game/bosses/Chefe4.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "tests/game/bosses/BossesFixture.h"

namespace {

class PadraoChefeTest : public BossesTest {};

TEST(PadraoChefeTables, RepeatsAndBridgesFollowTheLaneTables) {
    struct Caso {
        int pista, repetida, meio;
        float x, xPonte;
    };
    // Without a bridge x is (pista - 3) * 2, so lane 1 is at -4 and lane 5 at 4. With one, the
    // outer lanes are pulled in to -2 and 2 while the three middle ones stay put.
    const Caso casos[] = {
        {1, 5, 1, -4.0f, -2.0f}, {2, 4, 3, -2.0f, -2.0f}, {3, 1, 4, 0.0f, 0.0f},
        {4, 2, 2, 2.0f, 2.0f},   {5, 1, 5, 4.0f, 2.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pista);
        EXPECT_EQ(PadraoChefe::TrocaRepetida(c.pista), c.repetida);
        EXPECT_EQ(PadraoChefe::TrocaMeio(c.pista), c.meio);
        EXPECT_EQ(PadraoChefe::XComPonte(c.pista, false), c.x);
        EXPECT_EQ(PadraoChefe::XComPonte(c.pista, true), c.xPonte);
    }
}

// The first whole number the gameplay stream draws from 1 to 5 after SeedAll(seed).
int PrimeiraPista(uint64_t seed) {
    engine::Random::SeedAll(seed);
    return engine::Random::RangeInclusive(1, 5);
}

TEST_F(PadraoChefeTest, ARepeatedDrawTakesTheTableLaneAndABridgeClosesTheOuterLanes) {
    Fase(1);
    auto& chefe = Chama<Chefe1>();
    Frame();
    uint64_t seed = 1;
    // Looks for a seed whose first draw is 3, the lane the boss is then placed in, so that
    // EscolhePista is certain to meet a repeat.
    while (PrimeiraPista(seed) != 3)
        ++seed;
    for (bool ponte : {false, true}) {
        SCOPED_TRACE(ponte);
        ControlaInimigos::Instance->temPontePista = ponte;
        chefe.posicao = 3;
        // The search has already used up that draw, so the stream is rewound for each case. The
        // drawn 3 repeats posicao 3 and TrocaRepetida turns it into lane 1, x -4; with a bridge
        // lane 1 closes to lane 2, x -2.
        engine::Random::SeedAll(seed);
        const float x = chefe.EscolhePista();
        EXPECT_EQ(x, ponte ? -2.0f : -4.0f);
        EXPECT_EQ(chefe.posicao, ponte ? 2 : 1);
        EXPECT_EQ(chefe.posicaoFinal.z, chefe.transform().position().z);
    }
}

TEST_F(PadraoChefeTest, LaneChoicesNeverRepeatAndKeepToTheirLanes) {
    Fase(1);
    auto& chefe = Chama<Chefe1>();
    Frame();
    for (bool ponte : {false, true}) {
        ControlaInimigos::Instance->temPontePista = ponte;
        std::set<float> alvos;
        for (int i = 0; i < 300; ++i) {
            const int antes = chefe.posicao;
            alvos.insert(chefe.EscolhePista());
            // Under a bridge the boss may stay where it is: from lane 2 a draw of 1 is no repeat,
            // yet it closes back to lane 2.
            if (!ponte) {
                EXPECT_NE(chefe.posicao, antes);
            }
        }
        // The sets must match exactly, so a lane that never comes up fails as surely as a
        // forbidden one; 300 draws make missing a lane by chance negligible.
        EXPECT_EQ(alvos, ponte ? std::set<float>({-2.0f, 0.0f, 2.0f})
                               : std::set<float>({-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}));
    }
    // The ram bosses keep to the middle lanes, bridge or not.
    std::set<float> meio;
    for (int i = 0; i < 300; ++i) {
        const int antes = chefe.posicao;
        meio.insert(chefe.EscolhePistaMeio());
        EXPECT_NE(chefe.posicao, antes);
    }
    EXPECT_EQ(meio, std::set<float>({-2.0f, 0.0f, 2.0f}));
}

TEST_F(PadraoChefeTest, TheBossDrivesDownAtRoadSpeedAndStopsAtItsPost) {
    Fase(1);
    auto& chefe = Chama<Chefe1>();
    const float v = Gp().velocidade;
    Frames(30);
    EXPECT_FALSE(chefe.chegou);
    // Thirty frames at 60 a second are half a second of travel from z 15.
    EXPECT_NEAR(chefe.transform().position().z, 15.0f - v * 30.0f / 60.0f, 0.01f);
    Chega(chefe);
    EXPECT_LT(chefe.transform().position().z, 4.5f);
    // The boss stops on the first frame that takes it below 4.5, so it can overshoot by at most
    // one frame of travel, v / 60, plus a little float slack.
    EXPECT_GT(chefe.transform().position().z, 4.5f - v / 60.0f - 1e-4f);
    EXPECT_TRUE(chefe.IsInvoking("Move"));
    // It stays at its post.
    const float z = chefe.transform().position().z;
    Segundos(1);
    EXPECT_EQ(chefe.transform().position().z, z);
}

TEST_F(PadraoChefeTest, TheGlideMovesAtFiveUnitsASecondLeaningIntoTheMove) {
    Fase(1);
    auto& chefe = Chama<Chefe1>();
    Chega(chefe);
    // A pending Move would pick a lane of its own and overwrite the target set here.
    chefe.CancelInvoke("Move");
    chefe.posicaoFinal = {4.0f, chefe.transform().position().y, chefe.transform().position().z};
    chefe.IniciaDeslize();
    EXPECT_TRUE(chefe.direita);
    EXPECT_TRUE(chefe.dobra);
    // At 5 units a second, 0.4 s covers 2 of the 4 units. The whole glide takes 0.8 s, so the
    // further 0.5 s below runs past its end.
    Segundos(0.4);
    EXPECT_NEAR(chefe.transform().position().x, 2.0f, 0.1f);
    // Settled near -2.5 degrees of yaw toward larger x.
    float yaw = chefe.transform().eulerAngles().y;
    // Euler angles come back from 0 to 360, so a lean of -2.5 reads as 357.5 and has to be folded
    // before comparing.
    if (yaw > 180.0f) yaw -= 360.0f;
    EXPECT_NEAR(yaw, -2.5f, 0.3f);
    Segundos(0.5);
    EXPECT_FALSE(chefe.movendo);
    EXPECT_EQ(chefe.posicaoAtual.x, 4.0f);
    EXPECT_NEAR(chefe.transform().position().x, 4.0f, 1e-4f);
    yaw = chefe.transform().eulerAngles().y;
    if (yaw > 180.0f) yaw -= 360.0f;
    EXPECT_NEAR(yaw, 0.0f, 0.6f);
}

TEST_F(PadraoChefeTest, TheTweenMoveTiltsTheBodyOnlyWhenTheLaneChanges) {
    Fase(2);
    auto& chefe = Chama<Chefe2>();
    Chega(chefe);
    chefe.CancelInvoke();
    auto& corpo = *chefe.transCarroceria;
    const auto y = chefe.transform().position().y;
    const auto z = chefe.transform().position().z;
    chefe.posicaoFinal = {2.0f, y, z};
    chefe.IniciaTween(1.8f);
    EXPECT_TRUE(chefe.direita);
    // posicaoAtual takes the target as soon as the tween starts, while the transform is still on
    // its way.
    EXPECT_EQ(chefe.posicaoAtual.x, 2.0f);
    // In-out-back: it first backs off a little; nothing glides it meanwhile.
    Segundos(0.2);
    EXPECT_LE(chefe.transform().position().x, 0.0f);
    // Now 0.6 s into the 1.8 s move, where the body's roll is near its -35 degrees. The later 1.5
    // s brings the total to 2.1 s, past the end, and the body is level again.
    Segundos(0.4);
    float roll = corpo.localEulerAngles().z;
    if (roll > 180.0f) roll -= 360.0f;
    EXPECT_NEAR(roll, -35.0f, 1.0f);
    Segundos(1.5);
    EXPECT_NEAR(chefe.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(corpo.localEulerAngles().magnitude(), 0.0f, 0.5f);
    // Same x: no tilt.
    chefe.IniciaTween(1.8f);
    Segundos(0.6);
    EXPECT_NEAR(corpo.localEulerAngles().magnitude(), 0.0f, 1e-3f);
}

TEST_F(PadraoChefeTest, TheRelayTakesTenthsAndBringsTheBridgeAtFivePercent) {
    Fase(2);
    auto& chefe = Chama<Chefe2>();
    Chega(chefe);
    auto& corpo = Corpo(chefe);
    corpo.vida = corpo.vidaInicial = 200;
    corpo.visivel = true;
    // Each hit takes a tenth of the remaining life, cut to a whole number: 200 - 20 = 180, 180 -
    // 18 = 162, 162 - 16 = 146, 146 - 14 = 132.
    const int esperado[] = {180, 162, 146, 132};
    for (int v : esperado) {
        chefe.Dano();
        EXPECT_EQ(corpo.vida, v);
    }
    for (int i = 4; i < 32; ++i)
        chefe.Dano();
    // After 32 hits the life is 11. The next one takes 1 and lands on 10, which is 5% of 200, so
    // the bridge is called and every timer of the boss stops.
    EXPECT_GT(corpo.vida, 10);
    EXPECT_TRUE(chefe.IsInvoking("Move"));
    EXPECT_FALSE(ControlaInimigos::Instance->temPonte);
    chefe.Dano();  // the 33rd
    EXPECT_EQ(corpo.vida, 10);
    EXPECT_TRUE(ControlaInimigos::Instance->temPonte);
    EXPECT_FALSE(chefe.IsInvoking());
    // Nothing while the player is dead.
    Vu().vivo = false;
    chefe.Dano();
    EXPECT_EQ(corpo.vida, 10);
}

TEST_F(PadraoChefeTest, TheRelayAloneStopsAtNineOnAHundredLifeBody) {
    Fase(2);
    auto& chefe = Chama<Chefe2>();
    Chega(chefe);
    auto& corpo = Corpo(chefe);
    corpo.vida = corpo.vidaInicial = 100;
    corpo.visivel = true;
    for (int i = 0; i < 60; ++i)
        chefe.Dano();
    // At 9 a tenth rounds down to 0, so further hits take nothing and the life never gets to 5,
    // the 5% mark of this body. No bridge comes and Move keeps running.
    EXPECT_EQ(corpo.vida, 9);
    EXPECT_FALSE(ControlaInimigos::Instance->temPonte);
    EXPECT_TRUE(chefe.IsInvoking("Move"));
}

TEST_F(PadraoChefeTest, AStageRunDeathPaysTheAchievementAndClearsTheStage) {
    Fase(1);
    auto& chefe = Chama<Chefe1>();
    Chega(chefe);
    chefe.Destruido();
    EXPECT_FALSE(chefe.IsInvoking());
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 90);
    EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
    EXPECT_EQ(Journaled("gamesService.report_progress"), 1);
    // The report is journaled inside Destruido, but its answer and the stored progress need frames
    // to pass.
    Frame();
    Frame();
    EXPECT_EQ(games_->AchievementProgress("brimvale.achievement.boss_01"), 100.0);
    EXPECT_EQ(Journaled("gamesService.report_progress_answered"), 1);
}

TEST_F(PadraoChefeTest, APostGameDeathGivesTheRoadBackAndCallsTheNextBossInAMinute) {
    Save().Save<bool>("fim", true);
    Fase(1);
    auto& chefe = Chama<Chefe1>();
    Chega(chefe);
    // The fight's flags, lane counts and timers are put by hand into the state opposite to the one
    // expected, so each check after Destruido proves that the death changed it.
    Gp().chefeFim = true;
    Gp().paraEventos = true;
    Vu().paraEventos = true;
    auto& i = *ControlaInimigos::Instance;
    i.paraTrafego = true;
    i.criaMissil = i.criaBarreira = i.criaPonteRua = false;
    i.qtdCarrosPista.fill(2);
    i.posicoesTomadas.fill(true);
    chefe.movendo = chefe.dobra = chefe.direita = true;
    // Both timers are cleared first; otherwise one left from the run's start would satisfy the
    // IsInvoking checks below.
    Gp().CancelInvoke("ChamaChefe");
    Gp().CancelInvoke("ChamaRival");
    chefe.Destruido();
    EXPECT_FALSE(Gp().chefeFim);
    EXPECT_FALSE(Gp().paraEventos);
    EXPECT_FALSE(Vu().paraEventos);
    EXPECT_TRUE(Gp().matouPreChefe);
    EXPECT_FALSE(i.paraTrafego);
    EXPECT_TRUE(i.criaMissil && i.criaBarreira && i.criaPonteRua);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(i.qtdCarrosPista[static_cast<size_t>(k)], 0);
        EXPECT_FALSE(i.posicoesTomadas[static_cast<size_t>(k)]);
    }
    EXPECT_FALSE(chefe.chegou || chefe.movendo || chefe.dobra || chefe.direita);
    EXPECT_FALSE(chefe.IsInvoking());
    EXPECT_TRUE(Gp().IsInvoking("ChamaChefe"));
    EXPECT_TRUE(Gp().IsInvoking("ChamaRival"));
    // No achievement, no tutorial step, no stage clear.
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 100);
    EXPECT_EQ(Journaled("gamesService.report_progress"), 0);
    EXPECT_FALSE(MoveCarro::Instance->faseCompleta);
}

}  // namespace
