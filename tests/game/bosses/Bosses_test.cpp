/*
 * Measures the attacks of the five bosses frame by frame and checks what their death pays. Most
 * tests load a boss stage, put the boss on the road, wait until it reaches its post and then time
 * its shots or moves from that moment. Times are counted in frames of 1/60 s, so each wait carries
 * a tolerance of a frame or two. A parameterised test at the end kills each boss through its body
 * and reads the save, the games service and the journal.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "game/bosses/Chefe1.h"
#include "game/bosses/Chefe2.h"
#include "game/bosses/Chefe3.h"
#include "game/bosses/Chefe3Tiro.h"
#include "game/bosses/Chefe4.h"
#include "game/bosses/Chefe5.h"
#include "game/bosses/TiroChefe2.h"
#include "game/run/PoolDeObjetos.h"
#include "tests/game/bosses/BossesFixture.h"

namespace {

class BossAttacksTest : public BossesTest {
  protected:
    // Runs `segundos` of frames and returns, for each frame in which copies of the pool were newly taken, the
    // time since the start of this call and how many were taken.
    struct Saida {
        double t;
        int n;
    };
    std::vector<Saida> Saidas(const PoolDeObjetos& pool, double segundos) {
        std::vector<Saida> saidas;
        std::vector<bool> antes(pool.size(), false);
        // Copies already out when the call starts are noted here, so they do not count as newly
        // taken.
        for (size_t i = 0; i < pool.size(); ++i)
            antes[i] = pool.at(i) && pool.at(i)->activeSelf();
        // Adding 0.5 rounds to the nearest frame. Without it a product just under a whole number
        // would lose its last frame in the cast.
        const int frames = static_cast<int>(segundos * 60.0 + 0.5);
        for (int f = 1; f <= frames; ++f) {
            Frame();
            int n = 0;
            for (size_t i = 0; i < pool.size(); ++i) {
                const bool agora = pool.at(i) && pool.at(i)->activeSelf();
                if (agora && !antes[i]) ++n;
                // Refreshed in every frame, so a copy that goes back and is taken again later
                // counts again. One that does both within a single frame goes unseen.
                antes[i] = agora;
            }
            if (n > 0) saidas.push_back({f / 60.0, n});
        }
        return saidas;
    }
    // The time since now at which the object first becomes active (-1 if not within `segundos`).
    double Ativa(const engine::GameObject& go, double segundos) {
        const int frames = static_cast<int>(segundos * 60.0 + 0.5);
        for (int f = 1; f <= frames; ++f) {
            // The frame runs before the check, so the shortest time returned is one frame, even
            // for an object that was already active.
            Frame();
            if (go.activeSelf()) return f / 60.0;
        }
        return -1.0;
    }
};

// One frame, the finest step these tests can see. The extra 1e-6 in the tolerances only absorbs
// rounding.
constexpr double kQuadro = 1.0 / 60.0;

TEST_F(BossAttacksTest, TheFirstBossFiresOnItsFirstFrameThenEverySecondAndAFrame) {
    Fase(1);
    Obj().CriaChefe();
    // There is no wait for the post here, because the first volley comes while the boss is still
    // approaching.
    const auto saidas = Saidas(Obj().tirosInimigoChefe1, 2.2);
    ASSERT_GE(saidas.size(), 3u);
    EXPECT_NEAR(saidas[0].t, kQuadro, 1e-9);  // still coming down the road
    EXPECT_EQ(saidas[0].n, 2);
    // Accepts gaps from 1.0 s to two frames more.
    EXPECT_NEAR(saidas[1].t - saidas[0].t, 1.0 + kQuadro, kQuadro + 1e-6);
    EXPECT_NEAR(saidas[2].t - saidas[1].t, 1.0 + kQuadro, kQuadro + 1e-6);
}

TEST_F(BossAttacksTest, TheIntroRunBossFiresFirstAfterOnePointNineSecondsThenEveryTwo) {
    // Tutorial 0 makes this the intro run, where the same boss keeps a slower rhythm.
    Fase(1, 0);
    Obj().CriaChefe();
    const auto saidas = Saidas(Obj().tirosInimigoChefe1, 4.2);
    ASSERT_GE(saidas.size(), 2u);
    EXPECT_NEAR(saidas[0].t, 1.9 + kQuadro, kQuadro + 1e-6);
    EXPECT_NEAR(saidas[1].t - saidas[0].t, 2.0 + kQuadro, kQuadro + 1e-6);
}

TEST_F(BossAttacksTest, TheSecondBossAlternatesItsShotsAndLeavesAFlyingShotAlone) {
    Fase(2);
    auto& chefe = Chama<Chefe2>();
    Chega(chefe);
    EXPECT_NEAR(Ativa(*chefe.tiro1, 1.6), 1.5, kQuadro + 1e-6);
    EXPECT_FALSE(chefe.tiro2->activeSelf());
    // Counted from the moment the first shot appeared, so the second comes about 3 s after the
    // arrival.
    EXPECT_NEAR(Ativa(*chefe.tiro2, 1.6), 1.5, kQuadro + 1e-6);
    // A shot that never comes back is not fired again.
    auto* tiro = chefe.tiro1->GetComponent<TiroChefe2>();
    // With no speed the shot hangs where it is put and stays active, so Tiro1 finds it still out
    // and must not move it.
    tiro->velocidade = 0.0f;
    chefe.tiro1->transform().setPosition({0.0f, 0.0f, 30.0f});
    const auto onde = chefe.tiro1->transform().position();
    chefe.Tiro1();
    EXPECT_EQ(chefe.tiro1->transform().position(), onde);
}

TEST_F(BossAttacksTest, TheSecondBossShotHurtsAnUnshieldedPlayerAndReturnsToItsGun) {
    Fase(2);
    auto& chefe = Chama<Chefe2>();
    Chega(chefe);
    // Stops the boss's own timers, so that only the shot placed by hand can hurt the player.
    chefe.CancelInvoke();
    auto& go = *chefe.tiro1;
    auto* tiro = go.GetComponent<TiroChefe2>();
    // The rest position is relative to the gun, so it can be compared only once the shot is back
    // under its parent, as checked below.
    const auto repouso = go.transform().localPosition();
    const float fator = static_cast<float>(ControleFases::Instance->fatorVidaInimigoAtual);
    // The added part is cut to a whole number before the sum: a damage of 10 with a factor of 25
    // gives 10 + 2 = 12.
    const int dano = tiro->dano + static_cast<int>(static_cast<float>(tiro->dano) * fator / 100.0f);
    for (bool escudo : {false, true}) {
        SCOPED_TRACE(escudo);
        MoveCarro::Instance->escudoBullet = escudo;
        const float vida = Vu().vidaAtual;
        go.SetActive(true);
        // Just ahead of the car, flying at it.
        go.transform().setPosition(MoveCarro::Instance->transform().position() + engine::Vector3{0, 0.5f, 2});
        Segundos(0.5);
        EXPECT_FALSE(go.activeSelf());
        EXPECT_EQ(go.transform().parent(), tiro->pai.get());
        EXPECT_EQ(go.transform().localPosition(), repouso);
        // The shield cancels the damage only. The shot goes back to its gun in both cases.
        EXPECT_EQ(Vu().vidaAtual, escudo ? vida : vida - static_cast<float>(dano));
    }
}

TEST_F(BossAttacksTest, TheThirdBossMovesEveryOneAndAHalfSecondsAndLobsEveryTwo) {
    Fase(3);
    auto& chefe = Chama<Chefe3>();
    Chega(chefe);
    EXPECT_NEAR(Ativa(*chefe.tiro, 1.2), 1.0, kQuadro + 1e-6);
    EXPECT_FALSE(chefe.movendo);
    // Brings the clock to 1.5 s after the arrival, when the first move is due.
    Segundos(0.5);
    EXPECT_TRUE(chefe.movendo);
    // One shell at a time: the next leaves 2 s after the first, once the first has burst.
    double proxima = -1.0;
    // The loop starts 0.5 s after the first shell, hence the 0.5 added below: frame 90 stands for
    // 2.0 s. It looks for the change from inactive to active, since the first shell may still be
    // out.
    for (int f = 1; f <= 150 && proxima < 0; ++f) {
        const bool antes = chefe.tiro->activeSelf();
        Frame();
        if (!antes && chefe.tiro->activeSelf()) proxima = 0.5 + f / 60.0;
    }
    EXPECT_NEAR(proxima, 2.0, kQuadro + 1e-6);
}

TEST_F(BossAttacksTest, TheThirdBossShellHitsThePlayerInBothZonesAimedAtTheCar) {
    Fase(3);
    auto& chefe = Chama<Chefe3>();
    Chega(chefe);
    auto* shell = chefe.tiro->GetComponent<Chefe3Tiro>();
    const float vida = Vu().vidaAtual;
    // Fired at 1 s while the boss still sits in the middle lane, straight at the car.
    Segundos(1.1);
    ASSERT_TRUE(chefe.tiro->activeSelf());
    // At most 2 s of flight, so a shell that never bursts fails the test and does not hang it.
    for (int f = 0; f < 120 && chefe.tiro->activeSelf(); ++f)
        Frame();
    EXPECT_FALSE(chefe.tiro->activeSelf());
    // A direct hit lies in both zones, so the two damages add up.
    EXPECT_EQ(Vu().vidaAtual, vida - static_cast<float>(shell->dano + shell->avaria));
    EXPECT_EQ(chefe.tiro->transform().localPosition(), engine::Vector3(0.0f, 0.2f, 2.45f));
}

TEST_F(BossAttacksTest, TheShellDamageZonesAddUpAndFourShieldsBlockThem) {
    Fase(3);
    // Factor and base damage are set before the shell is activated, because the activation is what
    // raises its damage.
    ControleFases::Instance->fatorVidaInimigoAtual = 25;
    auto& chefe = Chama<Chefe3>();
    auto* shell = chefe.tiro->GetComponent<Chefe3Tiro>();
    shell->dano = 10;
    chefe.tiro->SetActive(true);
    Frame();
    EXPECT_EQ(shell->dano, 12);  // 10 + 250 / 100, once
    chefe.tiro->SetActive(false);
    enum Escudo { Nenhum, Aviao, Bullet, Continue, Ultra, Hovercraft };
    struct Caso {
        bool morte, zona;
        Escudo escudo;
        int dano;
    };
    const Caso casos[] = {
        {true, true, Nenhum, 22},  {true, false, Nenhum, 12}, {false, true, Nenhum, 10},
        {false, false, Nenhum, 0}, {true, true, Aviao, 0},    {true, true, Bullet, 0},
        {true, true, Continue, 0}, {true, true, Ultra, 0},    {true, true, Hovercraft, 22},
    };
    auto& carro = *MoveCarro::Instance;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.morte << c.zona << c.escudo);
        // All five shields are written in each case, so none carries over from the case before.
        carro.escudoAviao = c.escudo == Aviao;
        carro.escudoBullet = c.escudo == Bullet;
        carro.escudoContinue = c.escudo == Continue;
        carro.escudoUltra = c.escudo == Ultra;
        carro.escudoHovercraft = c.escudo == Hovercraft;
        const float vida = Vu().vidaAtual;
        shell->zonaMorte = c.morte;
        shell->zonaDano = c.zona;
        shell->Explode();
        EXPECT_EQ(Vu().vidaAtual, vida - static_cast<float>(c.dano));
        // The burst clears both flags, which is why each case sets them again.
        EXPECT_FALSE(shell->zonaMorte || shell->zonaDano);
    }
    // A dead player takes nothing more.
    Vu().vivo = false;
    const float vida = Vu().vidaAtual;
    // The last case left only this shield up. With it down, nothing but the player's death can
    // stop the damage.
    carro.escudoHovercraft = false;
    shell->zonaMorte = shell->zonaDano = true;
    shell->Explode();
    EXPECT_EQ(Vu().vidaAtual, vida);
}

TEST_F(BossAttacksTest, TheFourthBossGlidesToAMiddleLaneRamsAndComesBack) {
    Fase(4);
    auto& chefe = Chama<Chefe4>();
    Chega(chefe);
    EXPECT_TRUE(chefe.movendo);  // its first move comes with the arrival
    const float x = chefe.posicaoFinal.x;
    EXPECT_TRUE(x == -2.0f || x == 0.0f || x == 2.0f);
    // This wait and the ones below are capped at 2 s, so a boss that gets stuck fails an
    // expectation.
    for (int f = 0; f < 120 && chefe.movendo; ++f)
        Frame();
    EXPECT_TRUE(chefe.frente);
    EXPECT_NEAR(chefe.transform().position().x, x, 1e-4f);
    // A Move during the ram is ignored.
    const int lane = chefe.posicao;
    chefe.Move();
    EXPECT_EQ(chefe.posicao, lane);
    // 10.5 units down at 10 a second.
    const float z0 = chefe.transform().position().z;
    Frames(30);
    // 30 frames at 10 a second make 5 units. The tolerance is a little more than one frame of
    // travel, 0.17.
    EXPECT_NEAR(chefe.transform().position().z, z0 - 5.0f, 0.2f);
    for (int f = 0; f < 120 && chefe.frente; ++f)
        Frame();
    EXPECT_TRUE(chefe.volta);
    // From 4.5 the 10.5 units end at -6, and the last step may overshoot it.
    EXPECT_LE(chefe.transform().position().z, -6.0f + 1e-4f);
    for (int f = 0; f < 120 && chefe.volta; ++f)
        Frame();
    EXPECT_FALSE(chefe.frente || chefe.volta);
    // Compared exactly: the way back must end on the post itself and not merely near it.
    EXPECT_EQ(chefe.transform().position().z, 4.5f);
    EXPECT_TRUE(chefe.movendo);
    EXPECT_NE(chefe.posicao, lane);
}

TEST_F(BossAttacksTest, TheFourthBossReplacesARepeatFromTheMiddleTable) {
    Fase(4);
    auto& chefe = Chama<Chefe4>();
    Frame();
    uint64_t seed = 1;
    // Looks for a seed whose first draw from 2 to 4 is a 4. Seeding again with it below makes the
    // boss draw that same 4, which repeats the lane it already holds.
    for (;; ++seed) {
        engine::Random::SeedAll(seed);
        if (engine::Random::RangeInclusive(2, 4) == 4) break;
    }
    chefe.posicao = 4;
    engine::Random::SeedAll(seed);
    ControlaInimigos::Instance->temPontePista = true;
    // With temPontePista set, the repeated 4 is replaced by lane 2, which lies at x = -2.
    EXPECT_EQ(chefe.EscolhePistaMeio(), -2.0f);
    EXPECT_EQ(chefe.posicao, 2);
}

TEST_F(BossAttacksTest, TheFourthBossRollsABombPairOneSecondAfterTheLastIsCaught) {
    Fase(4);
    auto& chefe = Chama<Chefe4>();
    auto& par = chefe.transBombaPai->gameObject();
    EXPECT_NEAR(Ativa(par, 1.2), 1.0, 2 * kQuadro + 1e-6);
    // While it rolls the pair hangs under the run's container, so the boss's own moves do not drag
    // it along.
    EXPECT_EQ(chefe.transBombaPai->parent(), Obj().tirosContainer.get());
    EXPECT_FALSE(chefe.rigidBomba->isKinematic());
    Frames(3);
    // Rolling toward the player, the shadows under the bombs.
    EXPECT_LT(chefe.rigidBomba->velocity().z, 0.0f);
    EXPECT_NEAR(chefe.sombra->position().z, chefe.transBomba->position().z, 0.5f);
    // Called directly in place of a catch. It must hide the pair, stop its physics and put each
    // bomb back 4 units to its side, ready for the next roll.
    chefe.DestroiBomba();
    EXPECT_FALSE(par.activeSelf());
    EXPECT_TRUE(chefe.rigidBomba->isKinematic());
    EXPECT_EQ(chefe.transBomba->localPosition(), engine::Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(chefe.transBomba2->localPosition(), engine::Vector3(-4.0f, 0.0f, 0.0f));
    // The second wait is counted from the catch and not from the previous roll.
    EXPECT_NEAR(Ativa(par, 1.2), 1.0, 2 * kQuadro + 1e-6);
    // At a stage-run death the pair goes away with the boss.
    chefe.Destruido();
    EXPECT_EQ(chefe.transBombaPai->parent(), &chefe.transform());
}

TEST_F(BossAttacksTest, TheFifthBossFiresFiveShellsEveryPointNineSeconds) {
    Fase(5);
    auto& chefe = Chama<Chefe5>();
    Chega(chefe);
    // Two full volleys would need ten copies, so a later one is complete only if earlier shells
    // are back. The count of five is therefore checked on the first volley alone.
    EXPECT_EQ(Obj().tirosInimigoChefe5.size(), 8u);
    const auto saidas = Saidas(Obj().tirosInimigoChefe5, 2.9);
    ASSERT_GE(saidas.size(), 3u);
    EXPECT_NEAR(saidas[0].t, 1.0, kQuadro + 1e-6);
    EXPECT_EQ(saidas[0].n, 5);
    EXPECT_NEAR(saidas[1].t, 1.9, kQuadro + 1e-6);
    EXPECT_NEAR(saidas[2].t, 2.8, kQuadro + 1e-6);
    EXPECT_TRUE(chefe.IsInvoking("Move"));
}

TEST_F(BossAttacksTest, AStageThreeRunMeetsTheFirstBossAtItsGoalAndItFights) {
    Fase(1);
    Toca();
    Segundos(1);
    // Reaching the goal makes the run call its boss by itself, where the other tests call
    // CriaChefe.
    Gp().varsk = Gp().metaVarsk;
    Segundos(0.5);
    auto* go = Obj().inimigoChefe.get();
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->activeSelf());
    auto* chefe = go->GetComponent<Chefe1>();
    Chega(*chefe);
    const auto saidas = Saidas(Obj().tirosInimigoChefe1, 3.0);
    EXPECT_GE(saidas.size(), 2u);
    EXPECT_TRUE(chefe->IsInvoking("Move"));
}

TEST_F(BossAttacksTest, TheRelayOfTheSecondBossIsRaisedByItsBodyEverySixSeconds) {
    Fase(2);
    auto& chefe = Chama<Chefe2>();
    Chega(chefe);
    auto& corpo = Corpo(chefe);
    Segundos(1);
    ASSERT_TRUE(corpo.visivel);
    int32_t vida = corpo.vida;
    int relays = 0;
    // 13 s hold two relays six seconds apart. Nothing else may touch the boss's life meanwhile, as
    // each change is taken for a relay.
    for (int f = 0; f < 13 * 60; ++f) {
        Frame();
        if (corpo.vida != vida) {
            // A tenth of the life left, in whole numbers, and not of the full life: 1000 would go
            // to 900 and then 810.
            EXPECT_EQ(corpo.vida, vida - vida / 10);
            vida = corpo.vida;
            ++relays;
        }
    }
    EXPECT_EQ(relays, 2);
}

// Boss n of stage 3 n: killing it through its body clears the stage and pays its own achievement.
class BossDeathTest : public BossesTest, public testing::WithParamInterface<int> {};

TEST_P(BossDeathTest, KillingTheBossClearsTheStageAndPaysItsAchievement) {
    const int n = GetParam();
    Fase(n);
    Toca();
    Obj().CriaChefe();
    auto* go = Obj().inimigoChefe.get();
    ASSERT_NE(go, nullptr);
    auto* corpo = go->GetComponent<CarroInimigo>();
    ASSERT_NE(corpo, nullptr);
    auto* chefe = go->GetComponent<PadraoChefe>();
    ASSERT_NE(chefe, nullptr);
    Chega(*chefe);
    Segundos(1);
    ASSERT_TRUE(corpo->visivel) << "the camera sees the boss at its post";
    // Exactly the life left, so a single hit kills.
    corpo->Dano(corpo->vida);
    EXPECT_FALSE(go->activeSelf());
    // No timer may outlive the boss, or it would go on moving and firing after its death.
    EXPECT_FALSE(chefe->IsInvoking());
    EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
    EXPECT_EQ(Save().Load<int32_t>("passouFase", 0), 1);
    Frames(2);
    char id[64];
    std::snprintf(id, sizeof id, "brimvale.achievement.boss_%02d", n);
    EXPECT_EQ(games_->AchievementProgress(id), 100.0);
    // A single report shows that the kill pays no other achievement and is not sent twice.
    EXPECT_EQ(Journaled("gamesService.report_progress"), 1);
    // The stage was loaded with 100. Only the first boss writes 90 over it, and the others leave
    // it alone.
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), n == 1 ? 90 : 100);
}

// The upper end of Range is left out, so n runs from 1 to 5, on stages 3 to 15.
INSTANTIATE_TEST_SUITE_P(Bosses1To5, BossDeathTest, testing::Range(1, 6));

}  // namespace
