/*
 * Plays the boss fights of stages 18, 21, 24, 27 and 30 and checks their schedules, damage and
 * endings. Most tests call Luta to load the stage and bring the boss in, then AteChegar, which
 * steps frames until it is at its post and stores that moment in chegada_. DesdeChegada and
 * Observa measure from it, so a timed check needs AteChegar first or a chegada_ set by hand. An
 * event passes if it is seen on the first frame at or after its due time, at 60 frames a second.
 * Blinda keeps the player alive through long watches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemy/CarroInimigo.h"
#include "game/finalbosses/Chefe10.h"
#include "game/finalbosses/Chefe6.h"
#include "game/finalbosses/Chefe6Tiro.h"
#include "game/finalbosses/Chefe7.h"
#include "game/finalbosses/Chefe8.h"
#include "game/finalbosses/Chefe9.h"
#include "game/finalbosses/Chefe9Tiro.h"
#include "game/finalbosses/FinalBossesFixture.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControleFases.h"

namespace {

// Asks for the whole hierarchy, so an object under a switched-off parent counts as off, and so
// does an empty reference.
bool Ativo(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// Each boss of stages 18-30 enters from its spawn, stops at its post and, killed, clears the stage.
struct Etapa {
    int fase;
    // The z of the post: an arrived boss must be just below it, by less than half a unit.
    float limite;
};

class BossStageTest : public FinalBossesTest, public testing::WithParamInterface<Etapa> {};

}  // namespace

TEST_P(BossStageTest, ReachesItsPostAndKillingItCompletesTheStage) {
    const Etapa e = GetParam();
    auto* raiz = Luta(e.fase);
    ASSERT_NE(raiz, nullptr);
    ASSERT_TRUE(raiz->activeInHierarchy());
    // The tenth boss is a pair; its ships carry the pattern. Any other boss is one body.
    std::vector<PadraoChefe*> chefes;
    if (e.fase == 30) {
        for (auto* t : raiz->transform().children())
            chefes.push_back(t->gameObject().GetComponent<Chefe10>());
    } else {
        chefes.push_back(raiz->GetComponent<PadraoChefe>());
    }
    ASSERT_FALSE(chefes.empty());
    for (auto* c : chefes) {
        ASSERT_NE(c, nullptr);
        // Both ships enter together, so for the second one this may return at once, having arrived
        // while the first was awaited.
        ASSERT_TRUE(AteChegar(*c));
        EXPECT_LT(c->transform().position().z, e.limite);
        EXPECT_GT(c->transform().position().z, e.limite - 0.5f);
        EXPECT_TRUE(c->IsInvoking()) << "its own timers run";
        EXPECT_TRUE(c->carroInimigo->visivel) << "seen by the run camera, so it can be hit";
    }
    // All bodies are killed before anything is checked, since the pair completes its stage only
    // when both ships are down.
    for (auto* c : chefes)
        Mata(*c->carroInimigo);
    EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
    if (e.fase == 30) {
        // Stage 30 is the last: its win sets "fim", where the earlier stages save the number of
        // the next one and leave "fim" unset.
        EXPECT_TRUE(Save().Load<bool>("fim", false));
    } else {
        EXPECT_EQ(Save().Load<int32_t>("faseAtual", 0), e.fase + 1);
        EXPECT_FALSE(Save().Load<bool>("fim", false));
    }
    // A dead boss must have no timer left, or its guns would go on being called after the stage is
    // over.
    for (auto* c : chefes)
        EXPECT_FALSE(c->IsInvoking());
}

INSTANTIATE_TEST_SUITE_P(Stages, BossStageTest,
                         testing::Values(Etapa{18, 4.0f}, Etapa{21, 4.5f}, Etapa{24, 4.5f}, Etapa{27, 4.0f},
                                         Etapa{30, 4.0f}),
                         [](const testing::TestParamInfo<Etapa>& p) {
                             // Names each case by its stage, such as Fase18, so that a single boss
                             // can be picked out when running the tests.
                             return "Fase" + std::to_string(p.param.fase);
                         });

TEST_F(FinalBossesTest, TheLadderBringsTheStagesBossAtTheGoal) {
    SaveDeJogador(21);
    Carrega(Tipo::Normal);
    auto* chefe = Obj().inimigoChefe.get();
    ASSERT_NE(chefe, nullptr);
    ASSERT_NE(chefe->GetComponent<Chefe7>(), nullptr);
    EXPECT_FALSE(chefe->activeInHierarchy());
    Toca();
    // Puts the run's progress right on its goal. Nothing here calls CriaChefe, so the boss can
    // only appear if the run itself brings it.
    Gp().varsk = Gp().metaVarsk;
    Segundos(0.5);
    EXPECT_TRUE(chefe->activeInHierarchy());
}

TEST_F(FinalBossesTest, Chefe6FallsToTheCarsFireAndTheStageEnds) {
    // Written to the save before Luta loads the stage, so that the run finds this car and these
    // guns in it.
    Armado(6);
    auto* raiz = Luta(18);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe6>();
    Blinda();
    // Allows up to 90 s of game time. Before each frame the car is put on the boss's current x, so
    // its fire follows every lane change.
    for (int f = 0; f < 90 * 60 && raiz->activeSelf(); ++f)
        DirigeEm(chefe.transform().position().x);
    EXPECT_FALSE(raiz->activeSelf()) << "life left " << chefe.carroInimigo->vida;
    EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
    EXPECT_EQ(Save().Load<int32_t>("faseAtual", 0), 19);
}

TEST_F(FinalBossesTest, Chefe6ChangesLaneEvery2s) {
    auto* raiz = Luta(18);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe6>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    // Each move draws a lane other than the last one, so a change of lane marks each move.
    int pista = chefe.posicao, moves = 0;
    // Observa notes only a turn from false to true. The count is odd after moves 1 and 3, so 2 s
    // and 6 s are recorded; move 2, at 4 s, turns it false and shows up only in the total.
    auto quando = Observa(6.05, [&] {
        if (chefe.posicao != pista) {
            pista = chefe.posicao;
            ++moves;
        }
        return moves % 2 == 1;
    });
    EXPECT_EQ(moves, 3);
    EsperaTempos(quando, {2.0, 6.0}, "Move");
}

TEST_F(FinalBossesTest, Chefe6FirstShotOfEachGunComesOnItsPeriod) {
    auto* raiz = Luta(18);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe6>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    const engine::Ref<engine::GameObject> holders[5] = {chefe.tiro1, chefe.tiro2, chefe.tiro3, chefe.tiro4,
                                                        chefe.tiro5};
    double primeiro[5] = {-1, -1, -1, -1, -1};
    // Ninety frames are 1.5 s, longer than the first period of each of the five guns. A gun that
    // stayed silent keeps -1 and fails the lower bound of its expected time.
    for (int f = 0; f < 90; ++f) {
        Frame();
        for (int i = 0; i < 5; ++i)
            if (primeiro[i] < 0 && holders[i]->activeSelf()) primeiro[i] = DesdeChegada();
    }
    for (int i = 0; i < 5; ++i)
        EsperaTempos({primeiro[i]}, {Chefe6::kPeriodoTiro[i]}, "Tiro" + std::to_string(i + 1));
}

TEST_F(FinalBossesTest, Chefe6ShotOnAShieldedPlayerBurstsHarmlesslyAndTheGunFiresAgain) {
    auto* raiz = Luta(18);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe6>();
    ASSERT_TRUE(AteChegar(chefe));
    // Long enough for the first gun's period to have passed, so its holder is active and its shot
    // is out.
    Segundos(0.85);
    ASSERT_TRUE(chefe.tiro1->activeSelf());
    // In flight the shot sits in the shot container.
    Chefe6Tiro* tiro = nullptr;
    // The container is shared by the shots of all the guns, so the right one is found by pai,
    // which points back to its own holder.
    for (auto* t : Obj().tirosContainer->children())
        if (auto* c = t->gameObject().GetComponent<Chefe6Tiro>();
            c && c->pai.get() == &chefe.tiro1->transform())
            tiro = c;
    ASSERT_NE(tiro, nullptr);
    EXPECT_EQ(tiro->transform().parent(), Obj().tirosContainer.get());

    // Held by the holder while in flight: the gun's next period fires nothing new.
    auto posicao = tiro->transform().position();
    // An active holder means that its shot is still out. Firing now must not pull that shot back
    // to the gun, so its position has to stay the same.
    chefe.Tiro1();
    EXPECT_EQ(tiro->transform().position(), posicao);

    Blinda();
    const float vida = Vu().vidaAtual;
    tiro->OnTriggerEnter(ColisorDoJogador());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida);
    // The burst hands the shot back and switches the holder off, and an inactive holder is what
    // lets the next Tiro1 fire.
    EXPECT_FALSE(chefe.tiro1->activeSelf()) << "back on its holder, ready";
    EXPECT_EQ(tiro->transform().parent(), &chefe.tiro1->transform());
    chefe.Tiro1();
    EXPECT_TRUE(chefe.tiro1->activeSelf());

    // Unshielded: the damage grows with the stage (15 + 15 x 160 / 100 = 39 at stage 18).
    MoveCarro::Instance->escudoContinue = false;
    // The same shot object is used again: each holder has one shot that it sends out and takes
    // back.
    tiro->OnTriggerEnter(ColisorDoJogador());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida - 39.0f);
}

TEST_F(FinalBossesTest, Chefe6DiesOnTheBridgeWithAnyLife) {
    auto* raiz = Luta(18);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe6>();
    ASSERT_TRUE(AteChegar(chefe));
    auto& corpo = *chefe.carroInimigo;
    corpo.visivel = true;
    // 5000 + 5000 x 160 / 100 = 13000, far more than a few frames of ordinary fire could remove,
    // so the death below must come from the bridge.
    ASSERT_GT(corpo.vida, 10000) << "5000 grown by the stage factor 160 %";
    auto& ponte = engine::GameObject::Create("Ponte");
    ponte.setTag("Ponte");
    // Placed right on the boss and left to the physics: unlike the shot tests, this one calls no
    // trigger handler, and the three frames give the overlap time to be reported.
    ponte.transform().setPosition(chefe.transform().position());
    auto& col = ponte.AddComponent<engine::BoxCollider>();
    col.setSize({10.0f, 2.0f, 4.0f});
    col.setIsTrigger(true);
    Frames(3);
    EXPECT_FALSE(raiz->activeSelf());
    EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
}

TEST_F(FinalBossesTest, Chefe7BeamOf2sEvery5sWithAGlowHalfASecondBefore) {
    auto* raiz = Luta(21);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe7>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    std::vector<double> brilhoLiga, laserLiga, laserDesliga;
    bool brilho = false, laser = false;
    // The watch of 12.2 s takes in the third beam's start at 12.0 s but not its end at 14.0 s, so
    // only two ends are listed.
    for (int f = 0; f < static_cast<int>(12.2 * 60); ++f) {
        Frame();
        // Three signals are followed in the same frames, so their edges are tracked here by hand
        // instead of through Observa.
        bool b = Ativo(chefe.carregando), l = Ativo(chefe.laser);
        if (b && !brilho) brilhoLiga.push_back(DesdeChegada());
        if (l && !laser) laserLiga.push_back(DesdeChegada());
        if (!l && laser) laserDesliga.push_back(DesdeChegada());
        brilho = b;
        laser = l;
    }
    EsperaTempos(brilhoLiga, {1.5, 6.5, 11.5}, "glow");
    EsperaTempos(laserLiga, {2.0, 7.0, 12.0}, "beam on");
    EsperaTempos(laserDesliga, {4.0, 9.0}, "beam off");
}

TEST_F(FinalBossesTest, Chefe7FiresTwoSlowBulletsASecondFrom2s) {
    auto* raiz = Luta(21);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe7>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    ASSERT_FALSE(Obj().tirosInimigoLento.empty()) << "the run builds the slow bullet template";
    auto emVoo = [&] {
        int n = 0;
        for (const auto& c : Obj().tirosInimigoLento.copias())
            n += Ativo(c) ? 1 : 0;
        return n;
    };
    std::vector<double> quando;
    int antes = emVoo();
    for (int f = 0; f < static_cast<int>(4.1 * 60); ++f) {
        Frame();
        int agora = emVoo();
        // The number of bullets in flight must rise by two within one frame, so guns that fired on
        // separate frames would not count as a volley.
        if (agora >= antes + 2) quando.push_back(DesdeChegada());
        antes = agora;
    }
    EsperaTempos(quando, {2.0, 3.0, 4.0}, "volleys of two");
}

TEST_F(FinalBossesTest, Chefe8RamsAfterLandingInTheMiddleLaneAndComesBack) {
    auto* raiz = Luta(24);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe8>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    // The first lane move starts on the arrival frame.
    EXPECT_TRUE(chefe.movendo || chefe.frente);
    bool arremeteu = false, voltou = false;
    float menorZ = 100.0f;
    // Turns empty if the boss is destroyed, so the loop stops with a clear message instead of
    // reading a dead object.
    engine::Ref<Chefe8> vivo(&chefe);
    for (int f = 0; f < 8 * 60 && !voltou; ++f) {
        Frame();
        ASSERT_TRUE(vivo) << "frame " << f << " t " << engine::Time::time();
        const auto p = chefe.transform().position();
        menorZ = std::min(menorZ, p.z);
        if (chefe.frente) {
            arremeteu = true;
            // The allowed x values are -2, 0 and 2 within a thousandth, so a ram that began
            // between lanes, before the landing, would fail.
            EXPECT_TRUE(std::fabs(p.x + 2.0f) < 1e-3f || std::fabs(p.x) < 1e-3f ||
                        std::fabs(p.x - 2.0f) < 1e-3f)
                << "rams from a middle lane, x " << p.x;
        }
        // A ram has two halves, frente going down and volta coming back; it is over once both are
        // false.
        if (arremeteu && !chefe.frente && !chefe.volta) voltou = true;
    }
    ASSERT_TRUE(arremeteu);
    ASSERT_TRUE(voltou);
    EXPECT_LE(menorZ, -6.0f + 1e-4f);
    // The ram must go down to z -6 or beyond, yet end exactly on the post, so that repeated rams
    // do not shift the boss along the road.
    EXPECT_FLOAT_EQ(chefe.transform().position().z, Chefe8::kZPosto);
    EXPECT_TRUE(chefe.movendo) << "the next lane move follows in the same frame";
    // A Move during a ram is ignored.
    chefe.Frente();
    // Taken after the ram is forced, so that only the Move call could change it.
    const int pista = chefe.posicao;
    chefe.Move();
    EXPECT_EQ(chefe.posicao, pista);
    EXPECT_TRUE(chefe.frente);
}

TEST_F(FinalBossesTest, Chefe8ShotsFrom1sAnd1_5sEverySecond) {
    auto* raiz = Luta(24);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe8>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    double primeiro[2] = {-1.0, -1.0};
    // A hundred frames are about 1.67 s, enough for the first shot of both guns but short of a
    // second one from either.
    for (int f = 0; f < 100; ++f) {
        Frame();
        if (primeiro[0] < 0 && Ativo(chefe.tiro1)) primeiro[0] = DesdeChegada();
        if (primeiro[1] < 0 && Ativo(chefe.tiro2)) primeiro[1] = DesdeChegada();
    }
    EsperaTempos({primeiro[0], primeiro[1]}, {1.0, 1.5}, "Tiro1, Tiro2");
    EXPECT_EQ(chefe.tiro1->transform().parent(), Obj().tirosContainer.get()) << "flies free of its gun";
}

TEST_F(FinalBossesTest, Chefe9ShotsOnA3sCycleAndAFlightAfter10s) {
    auto* raiz = Luta(27);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe9>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    EXPECT_TRUE(chefe.col->enabled());
    EXPECT_TRUE(Ativo(chefe.tiro1)) << "the first shot leaves on arrival";
    // The two watches run back to back, ending near 1.05 s and 2.1 s, so each holds one due time.
    // Times still count from the arrival, not from the start of a watch.
    auto t2 = Observa(1.05, [&] { return Ativo(chefe.tiro2); });
    EsperaTempos(t2, {1.0}, "Tiro2");
    auto t3 = Observa(1.05, [&] { return Ativo(chefe.tiro3); });
    EsperaTempos(t3, {2.0}, "Tiro3");
    // Stops just short of 10 s, however long the watches above took; the next 0.1 s then crosses
    // the moment of the flight.
    Segundos(10.0 - DesdeChegada() - 0.05);
    EXPECT_FALSE(chefe.vai);
    Segundos(0.1);
    EXPECT_TRUE(chefe.vai);
    EXPECT_FALSE(chefe.col->enabled()) << "cannot be hit in flight";
    // The flight leaves no timer running, so the guns and the next flight wait until the boss has
    // entered again.
    EXPECT_FALSE(chefe.IsInvoking());
}

TEST_F(FinalBossesTest, Chefe9FlightPassesThePlayerDropsTheBombOnTheWayBackAndEntersAgain) {
    auto* raiz = Luta(27);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe9>();
    Blinda();
    ASSERT_TRUE(AteChegar(chefe));
    // Called directly to skip the 10 s wait at the post.
    chefe.Voa();
    // Away from its post the relay does not reach it either.
    chefe.carroInimigo->visivel = true;
    const int32_t vida = chefe.carroInimigo->vida;
    // The body is marked visible first, so the unchanged life can only be due to the flight.
    chefe.Dano();
    EXPECT_EQ(chefe.carroInimigo->vida, vida);
    float menorZ = 100.0f;
    int bombas = 0;
    bool bombaAntes = Ativo(chefe.bomba);
    bool virou = false, atirou = false;
    bool reentrou = false;
    // Arrival is already true at the start, so the loop waits for it to be lost and gained again,
    // for at most 20 s.
    for (int f = 0; f < 20 * 60 && !(reentrou && chefe.chegou); ++f) {
        if (chefe.vai || chefe.volta) {
            const bool antes = chefe.tiro2->activeSelf();
            // Fires by hand on each frame of the flight, as a stray timer would. The earlier state
            // is kept so that a shot still out from before is not taken for a new one.
            chefe.Tiro2();
            atirou = atirou || (!antes && chefe.tiro2->activeSelf());
        }
        Frame();
        menorZ = std::min(menorZ, chefe.transform().localPosition().z);
        if (chefe.volta && !virou) {
            virou = true;
            EXPECT_NEAR(chefe.transform().forward().z, -1.0f, 1e-4f) << "turned round";
        }
        const bool b = Ativo(chefe.bomba);
        if (b && !bombaAntes) {
            ++bombas;
            EXPECT_EQ(chefe.bomba->transform().parent(), Obj().tirosContainer.get());
            // The bomb must leave near the player, between z -2 and 0.5, while the boss passes on
            // its way back.
            const float z = chefe.transform().localPosition().z;
            EXPECT_GE(z, -2.0f - 1e-4f);
            EXPECT_LE(z, 0.5f);
        }
        bombaAntes = b;
        reentrou = reentrou || !chefe.chegou;
        // Past the turn and with both flight flags down, the boss must face its first direction
        // again, or it would enter backward.
        if (!chefe.vai && !chefe.volta && virou) {
            EXPECT_NEAR(chefe.transform().forward().z, 1.0f, 1e-4f);
        }
    }
    EXPECT_TRUE(virou);
    EXPECT_LE(menorZ, Chefe9::kZVira + 1e-3f);
    // The boss moves in whole frames and may overshoot the turning point, but by less than 2
    // units.
    EXPECT_GT(menorZ, Chefe9::kZVira - 2.0f);
    EXPECT_EQ(bombas, 1) << "one bomb per return pass";
    EXPECT_FALSE(atirou) << "no shots while flying out or back";
    ASSERT_TRUE(chefe.chegou) << "entered again from z 18";
    EXPECT_LT(chefe.transform().position().z, 4.0f);
    EXPECT_TRUE(chefe.col->enabled());
    // The next flight is scheduled again on arrival, so the cycle repeats.
    EXPECT_TRUE(chefe.IsInvoking("Voa"));
}

TEST_F(FinalBossesTest, Chefe9ShotKillsEvenWithAShieldDroneButNotThroughAShield) {
    auto* raiz = Luta(27);
    ASSERT_NE(raiz, nullptr);
    auto& chefe = *raiz->GetComponent<Chefe9>();
    auto* tiro = chefe.tiro1->GetComponent<Chefe9Tiro>();
    ASSERT_NE(tiro, nullptr);
    Blinda();
    // The boss need not have arrived: the shot's trigger handler is called directly, whether or
    // not it has been fired.
    tiro->OnTriggerEnter(ColisorDoJogador());
    EXPECT_TRUE(Vu().vivo);
    MoveCarro::Instance->escudoContinue = false;
    // The shield drone does not count as a shield here: with the revive shield off and the drone
    // on, one hit must still kill.
    Vu().droneEscudo = true;
    tiro->OnTriggerEnter(ColisorDoJogador());
    EXPECT_FALSE(Vu().vivo);
}

TEST_F(FinalBossesTest, Chefe10ShipsSwapSideAndHeightEvery4sAndOnlyTheLowOneFires) {
    auto* raiz = Luta(30);
    ASSERT_NE(raiz, nullptr);
    auto* esq = raiz->transform().Find("NaveEsq")->gameObject().GetComponent<Chefe10>();
    auto* dir = raiz->transform().Find("NaveDir")->gameObject().GetComponent<Chefe10>();
    ASSERT_TRUE(esq && dir);
    Blinda();
    const double habilitou = engine::Time::time();
    // During the entry the gun timers run but nothing shows.
    bool atirouNaEntrada = false;
    while (!esq->chegou) {
        Frame();
        atirouNaEntrada = atirouNaEntrada || Ativo(esq->tiro1) || Ativo(dir->tiro1) || Ativo(esq->laser) ||
                          Ativo(dir->laser);
        ASSERT_LT(engine::Time::time(), 10.0);
    }
    EXPECT_FALSE(atirouNaEntrada);
    EXPECT_GT(engine::Time::time() - habilitou, 2.0) << "the gun timers ran during the entry";
    // The entry was stepped by hand to watch the guns, so the arrival time has to be stored here
    // for the checks that follow.
    chegada_ = engine::Time::time();

    // First move at 4 s: the right ship comes down to the left, the left one goes up to the right.
    Segundos(4.0 + 3.1 - DesdeChegada());
    EXPECT_NEAR(dir->transform().position().x, Chefe10::kXBaixo, 1e-3f);
    EXPECT_NEAR(dir->transCarroceria->localPosition().y, Chefe10::kYBaixo, 1e-3f);
    EXPECT_TRUE(dir->embaixo);
    // The collision box moves with the body's height; this is what decides which ship the car's
    // shots can reach.
    EXPECT_NEAR(dir->col->center().y, Chefe10::kColBaixo, 1e-4f);
    EXPECT_NEAR(esq->transform().position().x, Chefe10::kXAlto, 1e-3f);
    EXPECT_NEAR(esq->transCarroceria->localPosition().y, Chefe10::kYAlto, 1e-3f);
    EXPECT_FALSE(esq->embaixo);
    EXPECT_NEAR(esq->col->center().y, Chefe10::kColAlto, 1e-4f);

    // Over the next period the low ship fires and the high one holds.
    bool baixaAtirou = false, altaAtirou = false;
    // The window runs from 7.1 s to about 7.9 s and closes before the second swap at 8 s could
    // change which ship is low.
    for (int f = 0; f < static_cast<int>(0.8 * 60); ++f) {
        Frame();
        baixaAtirou = baixaAtirou || Ativo(dir->tiro1) || Ativo(dir->tiro2) || Ativo(dir->laser);
        altaAtirou = altaAtirou || Ativo(esq->tiro1) || Ativo(esq->tiro2) || Ativo(esq->laser);
    }
    EXPECT_TRUE(baixaAtirou);
    EXPECT_FALSE(altaAtirou);

    // Second move at 8 s: they swap back.
    Segundos(8.0 + 3.1 - DesdeChegada());
    EXPECT_NEAR(esq->transform().position().x, Chefe10::kXBaixo, 1e-3f);
    EXPECT_TRUE(esq->embaixo);
    EXPECT_NEAR(dir->transform().position().x, Chefe10::kXAlto, 1e-3f);
    EXPECT_FALSE(dir->embaixo);
}

TEST_F(FinalBossesTest, Chefe10OnlyTheLowShipTakesTheCarsShots) {
    Armado(10);
    auto* raiz = Luta(30);
    ASSERT_NE(raiz, nullptr);
    auto* esq = raiz->transform().Find("NaveEsq")->gameObject().GetComponent<Chefe10>();
    auto* dir = raiz->transform().Find("NaveDir")->gameObject().GetComponent<Chefe10>();
    Blinda();
    ASSERT_TRUE(AteChegar(*esq));
    // The first swap at 4 s lifts the left ship's box at once and brings the right one's down; the second,
    // at 8 s, turns them back. The relay's tenths fall outside this window (about 3.2 and 9.2 s).
    // Held fire until then: the car's volleys that miss fly on to the far end of the road and its pool of
    // 20 would be empty for the low ship.
    MoveCarro::Instance->atira = false;
    while (DesdeChegada() < 4.05)
        DirigeEm(0.0f);
    MoveCarro::Instance->atira = true;
    // Read after the swap, so nothing that happened during the entry or the first four seconds
    // counts.
    const int32_t alta = esq->carroInimigo->vida;
    while (DesdeChegada() < 6.0)
        DirigeEm(esq->transform().position().x);
    EXPECT_EQ(esq->carroInimigo->vida, alta) << "under the high ship the shots pass below it";
    const int32_t baixa = dir->carroInimigo->vida;
    // Ends just before the swap at 8 s, while the right ship is still the low one and can be hit.
    while (DesdeChegada() < 7.95)
        DirigeEm(dir->transform().position().x);
    EXPECT_TRUE(dir->embaixo);
    EXPECT_LT(dir->carroInimigo->vida, baixa);
}

TEST_F(FinalBossesTest, Chefe10GunsAndBeamCountFromTheEnabling) {
    auto* raiz = Luta(30);
    ASSERT_NE(raiz, nullptr);
    // The ships' guns count from here and not from the arrival, so chegada_ holds the enabling and
    // every time below is measured from it.
    chegada_ = engine::Time::time();  // the enabling
    auto* nave = raiz->transform().Find("NaveEsq")->gameObject().GetComponent<Chefe10>();
    Blinda();
    // As if low from the start: the schedule shows as it runs. Its first move (about 6.75 s) sends it up.
    nave->embaixo = true;
    std::vector<double> brilho, laserLiga, laserDesliga, tiro1, tiro2;
    bool b0 = false, l0 = false, t10 = false, t20 = false;
    // The watch of 7.6 s just covers the third glow at 7.5 s; the beam that follows it, due at 8.0
    // s, falls outside.
    for (int f = 0; f < static_cast<int>(7.6 * 60); ++f) {
        Frame();
        const bool b = Ativo(nave->carregando), l = Ativo(nave->laser), t1 = Ativo(nave->tiro1),
                   t2 = Ativo(nave->tiro2);
        if (b && !b0) brilho.push_back(DesdeChegada());
        if (l && !l0) laserLiga.push_back(DesdeChegada());
        if (!l && l0) laserDesliga.push_back(DesdeChegada());
        if (t1 && !t10) tiro1.push_back(DesdeChegada());
        if (t2 && !t20) tiro2.push_back(DesdeChegada());
        b0 = b, l0 = l, t10 = t1, t20 = t2;
    }
    EsperaTempos(brilho, {1.5, 4.5, 7.5}, "glow");
    EsperaTempos(laserLiga, {2.0, 5.0}, "beam on");
    EsperaTempos(laserDesliga, {4.0, 7.0}, "beam off");
    // The glow and both guns share a period of 3 s. A shot is noted only when its object turns
    // active, so it must have gone off again before the next one is due.
    EsperaTempos(tiro1, {1.0, 4.0, 7.0}, "Tiro1");
    EsperaTempos(tiro2, {2.0, 5.0}, "Tiro2");
}

TEST_F(FinalBossesTest, Chefe10FirstShipDownBringsMissilesTheSecondEndsTheFightAndSaves) {
    auto* raiz = Luta(30);
    ASSERT_NE(raiz, nullptr);
    auto* esq = raiz->transform().Find("NaveEsq")->gameObject().GetComponent<Chefe10>();
    auto* dir = raiz->transform().Find("NaveDir")->gameObject().GetComponent<Chefe10>();
    ASSERT_TRUE(AteChegar(*esq));
    auto& inimigos = *ControlaInimigos::Instance;
    EXPECT_FALSE(inimigos.IsInvoking("CriaMissilTeleguiadoPreChefe"));

    Mata(*esq->carroInimigo);
    // The count of dead ships is static, shared by the pair; that is how the second death knows it
    // is the last.
    EXPECT_EQ(Chefe10::qtdMortos, 1);
    EXPECT_TRUE(inimigos.IsInvoking("CriaMissilTeleguiadoPreChefe"));
    EXPECT_FALSE(MoveCarro::Instance->faseCompleta);
    EXPECT_FALSE(Save().Load<bool>("fim", false));
    EXPECT_TRUE(dir->gameObject().activeInHierarchy());

    Mata(*dir->carroInimigo);
    // Back to 0 with the second death, and the missile timer stops as well, so no missile is sent
    // once the stage is won.
    EXPECT_EQ(Chefe10::qtdMortos, 0);
    EXPECT_FALSE(inimigos.IsInvoking("CriaMissilTeleguiadoPreChefe"));
    EXPECT_TRUE(MoveCarro::Instance->faseCompleta);
    EXPECT_TRUE(Save().Load<bool>("fim", false));
}

TEST_F(FinalBossesTest, Chefe10CountsTheShipsPerFight) {
    // A run that ends with one ship of the pair down...
    auto* raiz = Luta(30);
    ASSERT_NE(raiz, nullptr);
    Mata(*raiz->transform().Find("NaveEsq")->gameObject().GetComponent<CarroInimigo>());
    ASSERT_EQ(Chefe10::qtdMortos, 1);

    // ...does not shorten the next fight: its first ship down only brings the missiles.
    raiz->SetActive(false);
    auto* modelo = engine::Resources::Load("Chefes/Chefe-10");
    ASSERT_NE(modelo, nullptr);
    auto& outro = modelo->Instantiate(Obj().inimigosContainer.get(), false);
    // CriaChefe brings in whatever this reference holds, so a fresh inactive copy put here stands
    // for the boss of a new run.
    Obj().inimigoChefe = &outro;
    Obj().CriaChefe();
    // The call itself clears the count. Had the 1 from the earlier fight stayed, the next death
    // would have been taken for the second and ended the stage.
    EXPECT_EQ(Chefe10::qtdMortos, 0);
    // The other ship falls first this time, so the result does not depend on which side goes
    // first.
    Mata(*outro.transform().Find("NaveDir")->gameObject().GetComponent<CarroInimigo>());
    EXPECT_EQ(Chefe10::qtdMortos, 1);
    EXPECT_FALSE(MoveCarro::Instance->faseCompleta);
    EXPECT_FALSE(Save().Load<bool>("fim", false));
    EXPECT_TRUE(outro.transform().Find("NaveEsq")->gameObject().activeInHierarchy());
}

TEST_F(FinalBossesTest, Chefe10InThePostGameEndsWithoutTheStageEndAndComesBackWholeAtTheNextCall) {
    // Saved before the stage loads, so that the run starts with the game already finished.
    Save().Save<bool>("fim", true);
    SaveDeJogador(30);
    Carrega(Tipo::Normal);
    // As a post-game boss call: the stage's copy of the tenth boss stands for the drawn one.
    ASSERT_TRUE(Obj().inimigoChefe);
    auto& par = *Obj().inimigoChefe;
    // Drops any boss call still pending, so that no other boss can be brought in during this
    // fight; the check for a new call further down then proves that the ending scheduled it.
    Gp().CancelInvoke("ChamaChefe");
    Gp().chefeFim = true;
    Obj().CriaChefe();
    auto* esq = par.transform().Find("NaveEsq")->gameObject().GetComponent<Chefe10>();
    auto* dir = par.transform().Find("NaveDir")->gameObject().GetComponent<Chefe10>();
    ASSERT_TRUE(AteChegar(*esq));
    Mata(*esq->carroInimigo);
    Mata(*dir->carroInimigo);
    // The last death clears the flag and schedules the next boss instead of completing the stage,
    // so the run can go on.
    EXPECT_FALSE(Gp().chefeFim);
    EXPECT_TRUE(Gp().IsInvoking("ChamaChefe"));
    EXPECT_FALSE(ControlaInimigos::Instance->IsInvoking("CriaMissilTeleguiadoPreChefe"));
    EXPECT_FALSE(MoveCarro::Instance->faseCompleta);
    EXPECT_FALSE(par.activeSelf()) << "the pair goes with its last ship";

    // The same copy called again brings both ships back, each entering afresh.
    Obj().CriaChefe();
    EXPECT_TRUE(esq->gameObject().activeInHierarchy());
    EXPECT_TRUE(dir->gameObject().activeInHierarchy());
    EXPECT_FALSE(esq->chegou);
    EXPECT_EQ(Chefe10::qtdMortos, 0);
    // The same objects are used again, so life, arrival and the shared count must all be restored
    // by the call; a leftover from the first fight would show here.
    EXPECT_EQ(esq->carroInimigo->vida, esq->carroInimigo->vidaInicial);
    ASSERT_TRUE(AteChegar(*esq));
    EXPECT_NEAR(esq->transform().position().x, Chefe10::kXBaixo, 1e-3f);
}
