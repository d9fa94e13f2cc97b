/*
 * Checks the object pools of a run and the rules that choose what comes out of them. Carrega fills
 * the pools from the save and the mode; during play a request activates a free copy and makes no
 * new one, and a copy goes back by being deactivated. Other tests cover the choice of bosses,
 * obstacle tiers and car factors, with fallbacks for saved values that do not exist. The traffic
 * tests draw kinds through EscolheTipo and CriaInimigo, where the mode, the time since the first
 * touch and the free copies decide the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Resources.h"
#include "game/car/ControleCarro.h"
#include "game/run/PoolDeObjetos.h"
#include "tests/game/run/RunFixture.h"

namespace {

class ControlaObjetosTest : public RunTest {};

TEST_F(ControlaObjetosTest, PoolGivesTheFirstFreeCopyOrNothing) {
    engine::Resources::Register("Teste/Caixa", [](engine::GameObject&) {});
    PoolDeObjetos pool;
    pool.Preenche(engine::Resources::Load("Teste/Caixa"), 3, nullptr);
    ASSERT_EQ(pool.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(pool.at(i)->activeSelf());
    // Copies come in index order. With all three active the fourth request gives null and makes no
    // new copy.
    auto* a = pool.Coloca({1, 2, 3}, {0, 90, 0});
    auto* b = pool.Coloca({0, 0, 0}, {0, 0, 0});
    auto* c = pool.Coloca({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(a, pool.at(0));
    EXPECT_EQ(b, pool.at(1));
    EXPECT_EQ(c, pool.at(2));
    EXPECT_EQ(a->transform().position().x, 1.0f);
    EXPECT_EQ(pool.Coloca({0, 0, 0}, {0, 0, 0}), nullptr);
    b->SetActive(false);  // returns by deactivating itself
    EXPECT_EQ(pool.Coloca({0, 0, 0}, {0, 0, 0}), b);
    PoolDeObjetos vazio;
    // A missing prefab leaves the pool empty, and the answer is the same null as from a full one.
    vazio.Preenche(nullptr, 5, nullptr);
    EXPECT_EQ(vazio.Coloca({0, 0, 0}, {0, 0, 0}), nullptr);
}

TEST_F(ControlaObjetosTest, PoolsAreFilledOnTheFirstFrameAndPlayCreatesNothing) {
    SaveDeJogador(4);
    Save().Save<int32_t>("nivelDrone4", 2);
    Carrega(Tipo::Normal);
    EXPECT_EQ(Obj().inimigos[0].size(), 10u);
    EXPECT_EQ(Obj().inimigos[11].size(), 2u);
    EXPECT_EQ(Obj().bonusPools[0].size(), 15u);
    EXPECT_EQ(Obj().balas.size(), static_cast<size_t>(Obj().qtdBalas));
    EXPECT_EQ(Obj().drones.size(), 2u);
    Frame();  // the progress bar lays its fireworks pool out a frame after the start
    size_t copias = Obj().TotalDeCopias();
    size_t objetos = engine::World::Get().objectCount();
    Toca();
    // Thirty rounds ask for more than the 10 copies in inimigos[0], so running dry is covered too,
    // and neither total may grow.
    for (int i = 0; i < 30; ++i) {
        Obj().CriaTiro({0, 0, 0}, 0);
        Obj().CriaInimigoDoTipo(0, {0, 0, 60});
        Obj().CriaExplosaoGrande({0, 0, 0});
    }
    Segundos(3);
    EXPECT_EQ(Obj().TotalDeCopias(), copias);
    EXPECT_EQ(engine::World::Get().objectCount(), objetos);
}

TEST_F(ControlaObjetosTest, AWaveBlastKicksTheCameraOutAndBackToTheRunsOwnView) {
    SaveDeJogador(5);
    Carrega(Tipo::Normal);
    auto& cam = *Obj().cam;
    const float campo = Gp().campoDeVisao;
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 85.0f);
    Toca();  // the top-down view of a driven run
    Segundos(1.0);
    ASSERT_TRUE(Obj().CriaExplosaoGrandeOnda({0.0f, 0.0f, 10.0f}, true));
    // The widening is brief, so the largest of 36 frames is kept; from 85 it must pass 91.
    float maior = 0.0f;
    for (int i = 0; i < 36; ++i) {
        Frame();
        maior = std::max(maior, cam.fieldOfView());
    }
    EXPECT_GT(maior, campo + 6.0f);
    Segundos(1.0);
    EXPECT_NEAR(cam.fieldOfView(), campo, 1e-3f);
    // Seen from the chase view the blast leaves the camera alone.
    MoveCarro::Instance->vendo3D(true);
    Obj().CriaExplosaoGrandeOnda({0.0f, 0.0f, 10.0f}, true);
    Segundos(0.5);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), campo);
}

TEST_F(ControlaObjetosTest, HeavyEnlargesItsTrafficPools) {
    SaveDeJogador(4);
    Carrega(Tipo::Heavy);
    EXPECT_EQ(Obj().inimigos[2].size(), 12u);
    EXPECT_EQ(Obj().inimigos[3].size(), 5u);
}

TEST_F(ControlaObjetosTest, ShotLevelsFallBackWhenNoStrongerPoolExists) {
    SaveDeJogador(2);
    Carrega(Tipo::Normal);
    auto* l2 = Obj().CriaTiroLevel2({0, 0, 0}, 0);
    ASSERT_TRUE(l2);
    EXPECT_EQ(l2, Obj().balasLevel2.at(0));
    EXPECT_TRUE(Obj().balasLaterais.empty());
    // The pool of side shots is empty here, so the request gives null and takes no other shot.
    EXPECT_EQ(Obj().CriaTiroLateral({0, 0, 0}, 0), nullptr);
}

TEST_F(ControlaObjetosTest, StageEndBossOrSubBoss) {
    struct Caso {
        int fase, chefe, subChefe;
    };
    // Stages 3 and 30 have a boss, index stage / 3 - 1, and -1 for the sub-boss. Sub-boss numbers
    // skip the boss stages: stage 4 gives 4 - 1 - 1 = 2, stage 28 gives 28 - 1 - 9 = 18. Stages 0
    // and 31 are out of range and get neither.
    for (Caso c : {Caso{1, 100, 0}, Caso{2, 100, 1}, Caso{3, 0, -1}, Caso{4, 100, 2}, Caso{28, 100, 18},
                   Caso{29, 100, 19}, Caso{30, 9, -1}, Caso{0, 100, -1}, Caso{31, 100, -1}}) {
        SCOPED_TRACE(c.fase);
        EXPECT_EQ(ControlaObjetos::ChefeDaFase(c.fase), c.chefe);
        EXPECT_EQ(ControlaObjetos::SubChefeDaFase(c.fase), c.subChefe);
    }
}

TEST_F(ControlaObjetosTest, MissileAndBarrierTiersByStageAndMode) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(ControlaObjetos::NiveisDeObstaculos(false, 6), V({1}));
    // Around a change both tiers are drawn: 1 and 2 at stage 7, 2 and 3 at stage 24. With the
    // first argument true, stage 25 stays on tier 1.
    EXPECT_EQ(ControlaObjetos::NiveisDeObstaculos(false, 7), V({1, 2}));
    EXPECT_EQ(ControlaObjetos::NiveisDeObstaculos(false, 13), V({2}));
    EXPECT_EQ(ControlaObjetos::NiveisDeObstaculos(false, 24), V({2, 3}));
    EXPECT_EQ(ControlaObjetos::NiveisDeObstaculos(false, 25), V({3}));
    EXPECT_EQ(ControlaObjetos::NiveisDeObstaculos(true, 25), V({1}));
}

TEST_F(ControlaObjetosTest, GunLevelOutsideTheTemplatesIsClampedAndLogged) {
    SaveDeJogador(2);
    // Level 99 has no templates; the main pool must still hold qtdBalas copies, while balasLevel1
    // stays empty.
    Save().Save<int32_t>("armaAtual", 99);
    Carrega(Tipo::Normal);
    EXPECT_EQ(Obj().balas.size(), static_cast<size_t>(Obj().qtdBalas));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "CONTROLAOBJETOS: nivel de tiro 99 COM PROBLEMA"));
    EXPECT_TRUE(Obj().balasLevel1.empty());
}

TEST_F(ControlaObjetosTest, IntroRunHasTheFirstBossAndNoSubBossWhateverTheStage) {
    // The second argument is 0 for the intro, which takes boss 0 and no sub-boss instead of going
    // by stage 7.
    SaveDeJogador(7, 0);
    Carrega(Tipo::Normal);
    EXPECT_EQ(Obj().qualChefe, 0);
    EXPECT_EQ(Obj().qualSubChefe, -1);
    EXPECT_FALSE(Gp().temSubChefe);
}

TEST_F(ControlaObjetosTest, RivalPlaceBeyondThePoolOrOnTheRoadGivesNothing) {
    SaveDeJogador(2);
    Carrega(Tipo::Normal);
    EXPECT_TRUE(Obj().CriaRival({0, 0, 60}, 2, 5));
    // Place 2 has a single copy, still on the road from the request before. 7 and -1 are outside
    // the pool and give null as well.
    EXPECT_EQ(Obj().CriaRival({0, 0, 60}, 2, 5), nullptr);
    EXPECT_EQ(Obj().CriaRival({0, 0, 60}, 7, 5), nullptr);
    EXPECT_EQ(Obj().CriaRival({0, 0, 60}, -1, 5), nullptr);
}

TEST_F(ControlaObjetosTest, DronesTakeOnlyFreeCopiesAndBothPlacesAtMost) {
    SaveDeJogador(2);
    Save().Save<int32_t>("nivelDrone4", 2);
    Save().Save<int32_t>("nivelDrone9", 3);
    Carrega(Tipo::Normal);
    // Two owned drones give two copies each, although their levels are 2 and 3.
    EXPECT_EQ(Obj().drones.size(), 4u);
    EXPECT_FLOAT_EQ(Obj().tempoDrones[6], 2 * 0.33f + 4);
    Obj().CriaDrone();
    Obj().CriaDrone();
    Obj().CriaDrone();
    EXPECT_TRUE(Obj().droneEsq);
    EXPECT_TRUE(Obj().droneDir);
    ASSERT_TRUE(Obj().droneEsqObj && Obj().droneDirObj);
    EXPECT_NE(Obj().droneEsqObj.get(), Obj().droneDirObj.get());
    int ativos = 0;
    for (size_t i = 0; i < Obj().drones.size(); ++i)
        ativos += Obj().drones.at(i)->activeSelf();
    EXPECT_EQ(ativos, 2);
}

TEST_F(ControlaObjetosTest, PostGameBossAndPreBossAreOneCopyPerIndex) {
    SaveDeJogador(30);
    Save().Save("fim", true);
    Carrega(Tipo::Normal);
    // Snapshot in index order, null where a copy has not been made yet.
    auto copias = [&] {
        std::vector<engine::GameObject*> feitas;
        for (const auto& c : Obj().chefesFim)
            feitas.push_back(c.get());
        for (const auto& c : Obj().preChefesFim)
            feitas.push_back(c.get());
        return feitas;
    };
    // Gives many indices the chance to be made. Those still null are skipped below, since a later
    // call may make them; the others must keep their pointer.
    for (int i = 0; i < 40; ++i) {
        Obj().DecideChefeFim();
        Obj().DecidePreChefeFim();
    }
    const auto antes = copias();
    EXPECT_EQ(Obj().chefesFim.size(), GameCatalog::Resources()._bossPrefabResources.size());
    for (int i = 0; i < 40; ++i) {
        Obj().DecideChefeFim();
        Obj().DecidePreChefeFim();
    }
    // Later calls reuse the copy of an index they already made.
    const auto depois = copias();
    ASSERT_EQ(depois.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        if (antes[i]) {
            EXPECT_EQ(depois[i], antes[i]) << i;
        }
    }
}

TEST_F(ControlaObjetosTest, UnknownCarInUseFallsBackToCar1AndIsLogged) {
    SaveDeJogador(4);
    Save().Save<int32_t>("carroEmUso", 77);
    Carrega(Tipo::Normal);
    ASSERT_TRUE(ControleCarro::Instance);
    EXPECT_EQ(ControleCarro::Instance->DadosCarro->CarID, 1);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "CONTROLAOBJETOS: carroEmUso 77 NAO EXISTE"));
    // Car 1 on the second stage group is weaker than the stage, whatever id the save held.
    EXPECT_TRUE(Obj().carroPior);
}

TEST_F(ControlaObjetosTest, CarRigWritesTheCarFactorsAndShowsMeshesByLevel) {
    SaveDeJogador(2);
    Save().Save<int32_t>("carroEmUso", 3);
    Save().Save<int32_t>("lateralAtual", 9);
    Save().Save<int32_t>("armaAtual", 5);
    Save().Save<int32_t>("armaduraAtual", 3);
    Carrega(Tipo::Normal);
    auto& rig = *ControleCarro::Instance;
    // Car 3's factors are written to ControleFases, from where the score tick takes its car
    // factor.
    EXPECT_EQ(ControleFases::Instance->fatorVarskDoCarroAtual, 7);
    EXPECT_EQ(ControleFases::Instance->fatorXPDoCarroAtual, 2);
    EXPECT_EQ(ControleFases::Instance->fatorPoderTiroAtual, 40);
    int lados = 0, armadura = 0;
    for (auto& m : rig.armaLados)
        lados += m->activeSelf();
    for (auto& m : rig.armadura)
        armadura += m->activeSelf();
    // Side weapon level 9 shows five meshes and level 10 six, while armour level 3 shows three; of
    // the front weapons checked, level 5 shows the third alone.
    EXPECT_EQ(lados, 5);
    EXPECT_EQ(armadura, 3);
    EXPECT_FALSE(rig.armaFrente[0]->activeSelf());
    EXPECT_FALSE(rig.armaFrente[1]->activeSelf());
    EXPECT_TRUE(rig.armaFrente[2]->activeSelf());
    rig.ModArmaLateral(10);
    lados = 0;
    for (auto& m : rig.armaLados)
        lados += m->activeSelf();
    EXPECT_EQ(lados, 6);
    // With 0 as last argument the score and XP factors become 4 and 10 instead of 7 and 2; shot
    // power stays at the car's 40.
    auto intro = ControleCarro::FatoresDaCorrida(rig.DadosCarro.get(), false, 0);
    EXPECT_EQ(intro.varsk, 4);
    EXPECT_EQ(intro.xp, 10);
    EXPECT_EQ(intro.poder, 40);
}

}  // namespace

namespace {

class TrafficTest : public RunTest {};

TEST_F(TrafficTest, UnlockClockReleasesKindsFromTheFirstTouch) {
    SaveDeJogador(20);
    Carrega(Tipo::Normal);
    Segundos(30);
    // Waiting before the touch does not count: the clock reads 0 after 30 seconds.
    EXPECT_EQ(Obj().tempo, 0);
    Toca();
    Segundos(26.05);
    // Whole seconds: 26.05 reads as 26. At that point seven flags are up and the five below are
    // still down.
    EXPECT_EQ(Obj().tempo, 26);
    for (bool flag : {Obj().liberaCaminhaoFraco, Obj().liberaInimigo3, Obj().liberaInimigo4, Obj().liberaVan,
                      Obj().liberaCaminhaoForte, Obj().liberaBomba, Obj().liberaMissao})
        EXPECT_TRUE(flag);
    for (bool flag : {Obj().liberaPickupFraca, Obj().liberaPickupForte, Obj().liberaSUV,
                      Obj().liberaBetoneira, Obj().liberaBombeiro})
        EXPECT_FALSE(flag);
}

TEST_F(TrafficTest, EveryRequestGivesAPlainCarWhileFlyingThePlane) {
    SaveDeJogador(20);
    Carrega(Tipo::Normal);
    MoveCarro::Instance->aviao = true;
    // Within the 10 copies of the pool and with none returned, request i must get copy i.
    for (int i = 0; i < 8; ++i) {
        auto* go = Obj().CriaInimigo({0, 0, 60});
        ASSERT_TRUE(go);
        EXPECT_EQ(go, Obj().inimigos[0].at(static_cast<size_t>(i)));
    }
}

TEST_F(TrafficTest, ModeTablesPickOnlyTheirKinds) {
    struct Caso {
        Tipo modo;
        std::vector<int32_t> tipos;
    };
    for (const Caso& c : {Caso{Tipo::Rush, {0, 1, 3, 4}}, Caso{Tipo::Bullet, {5, 6, 12}},
                          Caso{Tipo::Heavy, {2, 9, 10, 11, 103}}, Caso{Tipo::Dodge, {0}}}) {
        SCOPED_TRACE(static_cast<int>(c.modo));
        SaveDeJogador(20);
        Carrega(c.modo);
        std::set<int32_t> vistos;
        // With 200 draws a kind is very unlikely to be missed, so comparing sets shows that each
        // listed kind comes and no other.
        for (int i = 0; i < 200; ++i)
            vistos.insert(Obj().EscolheTipo());
        EXPECT_EQ(vistos, std::set<int32_t>(c.tipos.begin(), c.tipos.end()));
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(TrafficTest, NormalCascadeAtTheStartRedrawsLockedKindsWithoutGatingTheRedraw) {
    SaveDeJogador(20);
    Carrega(Tipo::Normal);
    for (int i = 0; i < 300; ++i) {
        int32_t c = Obj().EscolheTipo();
        // Nothing is released yet: gated kinds redraw below themselves (a redraw is not gated again, so 7-10
        // may come), pick-up trucks turn into 0-4, and no special car qualifies at difficulty 0.
        EXPECT_TRUE(c >= 0 && c <= 10 && c != 5 && c != 6) << c;
    }
}

TEST_F(TrafficTest, FullHeavyPoolFallsBackToAPlainCar) {
    SaveDeJogador(20);
    Carrega(Tipo::Heavy);
    // Activating the copies directly uses up both pools, so a draw of these kinds finds nothing
    // free.
    for (size_t i = 0; i < Obj().inimigos[9].size(); ++i)
        Obj().inimigos[9].at(i)->SetActive(true);
    for (size_t i = 0; i < Obj().inimigosExercito.size(); ++i)
        Obj().inimigosExercito.at(i)->SetActive(true);
    int planos = 0;
    // Other heavy kinds still have free copies, so several requests may be needed. The first plain
    // car must be copy 0, as none was placed before, and the loop ends there.
    for (int i = 0; i < 40 && planos == 0; ++i) {
        auto* go = Obj().CriaInimigo({0, 0, 60});
        if (go && go == Obj().inimigos[0].at(0)) ++planos;
    }
    EXPECT_EQ(planos, 1);
}

}  // namespace
