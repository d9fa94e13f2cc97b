/*
 * Checks the pools of objects that the road draws from: how large they are in a mode or stage,
 * which copy a request returns, where it is placed and when the answer is null. Requests go
 * through the Cria methods of ControlaObjetos, and an inactive copy counts as free. Tests
 * therefore use up a pool by activating its copies and give one back with SetActive(false). The
 * copies are made when the run loads, and play only switches them on and off, so the total number
 * of copies must not grow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/GameCatalog.h"
#include "game/road/MovePonte.h"
#include "tests/game/road/RoadFixture.h"

namespace {

using Nomes = std::vector<std::string>;

Nomes DoPool(const PoolDeObjetos& pool) {
    Nomes nomes;
    // A null copy becomes "?", so a hole in the pool shows up as a mismatch in the comparison and
    // does not crash the test.
    for (const auto& c : pool.copias())
        nomes.push_back(c ? c->name() : "?");
    return nomes;
}

// Lists the names expected for the given tiers, in pool order. Tier t covers three numbers from (t
// - 1) * 3, so tier 2 gives 3, 4 and 5, and {1, 2} gives 0 to 5.
Nomes Camadas(const std::vector<int>& camadas) {
    Nomes v;
    for (int t : camadas)
        for (int n = (t - 1) * 3; n < t * 3; ++n)
            v.push_back("Barreira-" + std::to_string(n) + "(Clone)");
    return v;
}

struct CasoCamada {
    Tipo modo;
    int stage;
    std::vector<int> camadas;
};

class BarrierTiers : public RoadTest, public ::testing::WithParamInterface<CasoCamada> {};

TEST_P(BarrierTiers, FollowTheStageInStageRunsAndAreTierOneInTheFastModes) {
    const auto& c = GetParam();
    SaveDeJogador(c.stage);
    Carrega(c.modo);
    // Whole lists are compared, so a wrong order or an extra copy fails as well.
    EXPECT_EQ(DoPool(Obj().barreiraTemplates), Camadas(c.camadas));
}

// Stages 6, 7 and 13 show tier 1 alone, then tiers 1 and 2 mixed, then tier 2 alone. Freestyle
// follows the stage to tier 3 at 25, while Rush at the same stage stays on tier 1.
INSTANTIATE_TEST_SUITE_P(Stages, BarrierTiers,
                         ::testing::Values(CasoCamada{Tipo::Normal, 6, {1}},
                                           CasoCamada{Tipo::Normal, 7, {1, 2}},
                                           CasoCamada{Tipo::Normal, 13, {2}},
                                           CasoCamada{Tipo::Freestyle, 25, {3}},
                                           CasoCamada{Tipo::Rush, 25, {1}}));

class RoadPoolsTest : public RoadTest {};

TEST_F(RoadPoolsTest, SingleObjectsGiveTheirCopyOnceUntilItReturns) {
    Normal(4);
    auto* a = Obj().CriaBarreiraPreChefe({2.0f, 0.0f, 67.0f});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->transform().position(), engine::Vector3(2.0f, 0.0f, 67.0f));
    // The only copy is still active, so the request gives null and does not create a second one.
    EXPECT_EQ(Obj().CriaBarreiraPreChefe({0.0f, 0.0f, 67.0f}), nullptr);
    a->SetActive(false);
    EXPECT_EQ(Obj().CriaBarreiraPreChefe({0.0f, 0.0f, 67.0f}), a);
}

TEST_F(RoadPoolsTest, BarrierLayoutsTakeTheLaneOnlyForTheFirstLayout) {
    Normal(4);
    auto& pool = Obj().barreiraTemplates;
    ASSERT_GE(pool.size(), 2u);
    bool viuPrimeiro = false, viuOutro = false;
    // The layout is drawn at random, so the loop runs until both kinds have been seen, at most 60
    // times. Each copy is released after its check so it can be drawn again.
    for (int i = 0; i < 60 && !(viuPrimeiro && viuOutro); ++i) {
        auto* go = Obj().CriaBarreiraTemplate({2.0f, 0.0f, 40.0f});
        if (!go) continue;
        // The first layout keeps the requested x of 2, while the others are centred at x 0; z
        // stays 40 for both.
        if (go == pool.at(0)) {
            viuPrimeiro = true;
            EXPECT_EQ(go->transform().position(), engine::Vector3(2.0f, 0.0f, 40.0f));
        } else {
            viuOutro = true;
            EXPECT_EQ(go->transform().position(), engine::Vector3(0.0f, 0.0f, 40.0f));
        }
        go->SetActive(false);
    }
    EXPECT_TRUE(viuPrimeiro && viuOutro);
    // One draw only: with every layout on the road nothing comes.
    for (const auto& c : pool.copias())
        c->SetActive(true);
    EXPECT_EQ(Obj().CriaBarreiraTemplate({0.0f, 0.0f, 40.0f}), nullptr);
}

TEST_F(RoadPoolsTest, NothingIsPlacedForADeadCar) {
    Normal(4);
    Vu().vivo = false;
    EXPECT_EQ(Obj().CriaBarreiraTemplate({0.0f, 0.0f, 40.0f}), nullptr);
    EXPECT_EQ(Obj().CriaBuracos(0.0f), nullptr);
    EXPECT_EQ(Obj().CriaPontes(false), nullptr);
    EXPECT_EQ(Obj().CriaRuas(), nullptr);
    EXPECT_EQ(Obj().CriaMissilTeleguiado({0.0f, 0.0f, 0.0f}), nullptr);
}

TEST_F(RoadPoolsTest, AHomingMissileIsKeptInsideTheRoad) {
    Normal(4);
    ASSERT_FALSE(Obj().misselTeleguiado.empty()) << "the run builds the homing missile template";
    // The x of 6 is limited to 3.8, and the y of 1 and z of -6 are both replaced by 0.
    auto* m = Obj().CriaMissilTeleguiado({6.0f, 1.0f, -6.0f});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->transform().position(), engine::Vector3(3.8f, 0.0f, 0.0f));
    EXPECT_EQ(Obj().CriaMissilTeleguiado({0.0f, 0.0f, 0.0f}), nullptr);
}

TEST_F(RoadPoolsTest, TheBossBridgeIsBridgeZero) {
    Normal(4);
    // With true the request always means copy 0. While that copy is out the answer is null, not
    // another bridge.
    auto* ponte = Obj().CriaPontes(true);
    ASSERT_TRUE(ponte);
    EXPECT_EQ(ponte, Obj().pontes.at(0));
    EXPECT_EQ(Obj().CriaPontes(true), nullptr);
}

TEST_F(RoadPoolsTest, BridgesAndStreetsLogWithoutThePlayerState) {
    Normal(4);
    // DestroyImmediate takes effect within the call, so both requests below already run without
    // the player state.
    engine::GameObject::DestroyImmediate(Vu().gameObject());
    EXPECT_EQ(Obj().CriaPontes(false), nullptr);
    EXPECT_EQ(Obj().CriaRuas(), nullptr);
    // The text is matched literally, so rewording the message in the game breaks this test.
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Info,
                       "variaveis (VariaveisUsuario) É NULL NO CriaPontes() NO SCRIPT ControlaObjetos"));
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Info,
                       "variaveis (VariaveisUsuario) É NULL NO CriaRuas() NO SCRIPT ControlaObjetos"));
}

TEST_F(RoadPoolsTest, AScorchMarkIsLaidEvenWhenNoExplosionIsFree) {
    Normal(4);
    auto& marcas = Obj().marcasPista;
    ASSERT_EQ(marcas.size(), 10u);
    // Ten explosions use up the explosion pool and all ten marks.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Obj().CriaExplosaoGrande({0.0f, 1.0f, 10.0f}));
    EXPECT_EQ(Ativos(marcas), 10);
    // Only a mark is freed. The explosion request must still give null, yet mark 3 is laid at the
    // requested x and z, with its height set to 0.01 and not the 2 passed in.
    marcas.at(3)->SetActive(false);
    EXPECT_EQ(Obj().CriaExplosaoGrande({1.0f, 2.0f, 12.0f}), nullptr);
    EXPECT_TRUE(marcas.at(3)->activeSelf());
    EXPECT_EQ(marcas.at(3)->transform().position(), engine::Vector3(1.0f, 0.01f, 12.0f));
}

TEST_F(RoadPoolsTest, ModesEnlargeTheirTrafficPools) {
    SaveDeJogador(4);
    Carrega(Tipo::Bullet);
    EXPECT_EQ(Obj().inimigos[4].size(), 12u);
    EXPECT_EQ(Obj().inimigos[5].size(), 12u);
    EXPECT_EQ(Obj().inimigos[6].size(), 3u);
    EXPECT_EQ(Obj().inimigosBomba.size(), 12u);
}

TEST_F(RoadPoolsTest, EnemyBulletPoolsByStage) {
    Normal(3);
    // The pool must be empty exactly when its template is missing, so the check holds whether or
    // not the template was loaded.
    EXPECT_EQ(Obj().tirosInimigoChefe1.empty(), Obj().tiroInimigoChefe1 == nullptr);
    EXPECT_TRUE(Obj().tirosInimigoChefe5.empty());
    EXPECT_EQ(Obj().tirosInimigoLento.empty(), Obj().tiroInimigoLento == nullptr);
}

TEST_F(RoadPoolsTest, SubBossStagesRideTheirCopyOnEveryBridgeButTheLastTwo) {
    Normal(1);
    ASSERT_TRUE(GameCatalog::Resources().LoadSubBossBridgePrefab(0))
        << "the run builds the sub-boss bridge template";
    ASSERT_FALSE(Obj().pontes.empty());
    EXPECT_EQ(Obj().inimigoSubChefePonte.size(), Obj().pontes.size());
    for (size_t i = 0; i < Obj().pontes.size(); ++i) {
        // Each bridge has its own anchor for the sub-boss copy, and exactly one child per anchor
        // means that no bridge was skipped or filled twice.
        auto* anchor = Obj().pontes.at(i)->GetComponent<MovePonte>()->carroInimigo.get();
        ASSERT_TRUE(anchor);
        EXPECT_EQ(anchor->childCount(), 1);
    }
}

TEST_F(RoadPoolsTest, StageTwentyEightHasNoBridgeCopies) {
    Normal(28);
    EXPECT_TRUE(Obj().inimigoSubChefePonte.empty());
}

TEST_F(RoadPoolsTest, PlayCreatesNoRoadObjects) {
    Normal(8);
    // Taken before play starts. A request that finds nothing free must return null and not create
    // an object, or the total would differ at the end.
    size_t copias = Obj().TotalDeCopias();
    Toca();
    for (int i = 0; i < 20; ++i) {
        Ini().CriaTpl();
        Ini().CriaPonte();
        Ini().CriaRua();
        Obj().CriaBuracos(0.0f);
        Obj().CriaExplosaoGrandeOnda({0.0f, 0.0f, 10.0f}, true);
    }
    Segundos(3);
    EXPECT_EQ(Obj().TotalDeCopias(), copias);
}

}  // namespace

namespace {

// Holes, bridges, streets and missile layouts draw one copy: a busy draw gives nothing, a free one comes.
TEST_F(RoadPoolsTest, RandomDrawPoolsGiveTheDrawnCopyOnlyWhenItIsFree) {
    Normal(8);
    Toca();
    // Holds the spawner's own events so they do not take copies from the pools under test; the
    // direct requests below still work.
    Gp().paraEventos = true;
    struct Caso {
        const char* nome;
        PoolDeObjetos* pool;
        std::function<engine::GameObject*()> pede;
    };
    auto& o = Obj();
    std::vector<Caso> casos = {{"buracos", &o.buracos, [&o] { return o.CriaBuracos(2.0f); }},
                               {"pontes", &o.pontes, [&o] { return o.CriaPontes(false); }},
                               {"ruas", &o.ruas, [&o] { return o.CriaRuas(); }},
                               {"misseis", &o.misselTemplates, [&o] { return o.CriaMissilTemplate(); }}};
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Copy 1 is the one set free below, so the pool needs at least two.
        ASSERT_GE(c.pool->size(), 2u);
        for (const auto& copia : c.pool->copias())
            copia->SetActive(true);
        EXPECT_EQ(c.pede(), nullptr);
        auto* livre = c.pool->at(1);
        livre->SetActive(false);
        engine::GameObject* veio = nullptr;
        // The draw hits the single free copy only by chance, so the request is repeated up to 50
        // times.
        for (int i = 0; i < 50 && !veio; ++i)
            veio = c.pede();
        EXPECT_EQ(veio, livre);
        for (const auto& copia : c.pool->copias())
            copia->SetActive(false);
    }
}

TEST_F(RoadPoolsTest, HeavyRunsCarryTwelveArmyCars) {
    SaveDeJogador(4);
    Carrega(Tipo::Heavy);
    EXPECT_EQ(Obj().inimigosExercito.size(), 12u);
    // The bomb pool holds 2 here against 12 in a Bullet run, so each mode enlarges only its own
    // pools.
    EXPECT_EQ(Obj().inimigosBomba.size(), 2u);
}

}  // namespace
