/*
 * Checks how the road scrolls towards the car and what barriers and obstacles do on contact. Each
 * test starts a run with Normal(4); the scrolling ones set the road speed by hand, let time pass
 * with Frame and Segundos and compare z positions, where a speed of 1 means 2.5 units a second.
 * The barrier tests call OnTriggerEnter directly with a marked object, then read the layout, the
 * car's vivo flag and the spawn flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/road/MoveBarreira.h"
#include "game/road/MoveCalcada.h"
#include "game/road/MovePista.h"
#include "game/road/MovePonte.h"
#include "game/road/Obstaculos.h"
#include "tests/game/road/RoadFixture.h"

namespace {

class RolagemTest : public RoadTest {};

TEST_F(RolagemTest, AHoleAtRoadSpeedTwelvePassesAtThirtyUnitsASecond) {
    Normal(4);
    Gp().velocidade = 12.0f;  // no first touch: nothing accelerates
    auto* buraco = Obj().CriaBuracos(1.0f);
    ASSERT_TRUE(buraco);
    EXPECT_EQ(buraco->transform().position(), engine::Vector3(1.0f, 0.01f, 30.0f));
    Frame();  // its first frame takes its axis
    float z0 = buraco->transform().position().z;
    // 12 x 2.5 is 30 units a second, so half a second takes 15 off z.
    Segundos(0.5);
    EXPECT_NEAR(z0 - buraco->transform().position().z, 15.0f, 0.05f);
    EXPECT_NEAR(buraco->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(RolagemTest, MoversStopWhileTheCarIsDeadAndGoOnAfterARevive) {
    Normal(4);
    Gp().velocidade = 10.0f;
    auto* buraco = Obj().CriaBuracos(0.0f);
    ASSERT_TRUE(buraco);
    Frame();
    auto* pista = engine::GameObject::FindObjectOfType<MovePista>();
    ASSERT_TRUE(pista && pista->materialPista);
    Vu().vivo = false;
    // Read after vivo turns false: the next half second must leave both unchanged, and the same
    // values then show that movement resumes.
    float z = buraco->transform().position().z;
    auto offset = pista->materialPista->mainTextureOffset();
    Segundos(0.5);
    EXPECT_FLOAT_EQ(buraco->transform().position().z, z);
    EXPECT_FLOAT_EQ(pista->materialPista->mainTextureOffset().y, offset.y);
    Vu().vivo = true;
    Segundos(0.1);
    EXPECT_LT(buraco->transform().position().z, z);
    // The road texture scrolls at -0.125 road-speed units a second.
    EXPECT_NEAR(pista->materialPista->mainTextureOffset().y, offset.y - 0.125f * 10.0f * 0.1f, 0.01f);
}

TEST_F(RolagemTest, AtStageClearBridgesHoldWhileSidewalksRunUntilTheRunIsOver) {
    Normal(4);
    Toca();
    Gp().velocidade = 10.0f;
    Gp().paraEventos = false;
    auto* ponte = Obj().CriaPontes(false);
    ASSERT_TRUE(ponte);
    Frame();
    auto* calcada = ControleCalcada::Instance->calcadaEsq.get();
    // completouFase alone stops the bridge but not the sidewalks; acabou, set further down, stops
    // the sidewalks as well.
    Gp().completouFase = true;
    float zPonte = ponte->transform().position().z, zCalcada = calcada->position().z;
    Segundos(0.2);
    EXPECT_FLOAT_EQ(ponte->transform().position().z, zPonte);
    EXPECT_LT(calcada->position().z, zCalcada);
    Vu().acabou = true;
    // Read again because the sidewalk moved on in the last 0.2 seconds, by about 5 units at speed
    // 10.
    zCalcada = calcada->position().z;
    Segundos(0.2);
    EXPECT_FLOAT_EQ(calcada->position().z, zCalcada);
}

TEST_F(RolagemTest, BridgesMoveDownTheRoadAndReturnToTheirPoolBehindTheCar) {
    Normal(4);
    Toca();
    Gp().velocidade = 12.0f;
    auto* ponte = Obj().CriaPontes(false);
    ASSERT_TRUE(ponte);
    Segundos(0.5);
    EXPECT_NEAR(ponte->transform().position().z, MovePonte::kZInicial - 15.0f, 0.6f);
    // 1.7 seconds in all would cover 51 units. By then the bridge is inactive, with z already back
    // at kZInicial for its next use.
    Segundos(1.2);
    EXPECT_FALSE(ponte->activeSelf());
    EXPECT_FLOAT_EQ(ponte->transform().position().z, MovePonte::kZInicial);
}

TEST_F(RolagemTest, SidewalkPiecesLeapfrogIntoAnUnbrokenChain) {
    Normal(4);
    Gp().velocidade = 16.0f;
    Segundos(6);  // 240 units: every piece has recycled at least twice
    for (bool direita : {false, true}) {
        // Leapfrogging changes the order of the pieces, so one side's positions are sorted before
        // neighbours are compared.
        std::vector<float> zs;
        for (auto* m : engine::GameObject::FindObjectsOfType<MoveCalcada>())
            if (!m->rua && m->invertido == direita) zs.push_back(m->transform().position().z);
        ASSERT_EQ(zs.size(), 10u);
        std::sort(zs.begin(), zs.end());
        for (size_t i = 1; i < zs.size(); ++i)
            EXPECT_NEAR(zs[i] - zs[i - 1], MoveCalcada::kComprimento, 0.01f);
        // The controller's pointer must follow the farthest piece; a stale one would be off by at
        // least kComprimento.
        auto& ultima =
            direita ? ControleCalcada::Instance->calcadaDir : ControleCalcada::Instance->calcadaEsq;
        EXPECT_NEAR(ultima->position().z, zs.back(), 0.01f);
        EXPECT_GT(zs.front(), -32.0f);
    }
}

class BarrierTest : public RoadTest {
  protected:
    // A barrier layout with more than one barrier, on the road.
    engine::GameObject* Layout() {
        // Activates the first copy that qualifies; the result is null when there is none, so
        // callers assert it first.
        for (const auto& c : Obj().barreiraTemplates.copias())
            if (c && c->GetComponentsInChildren<MoveBarreira>(true).size() > 1) {
                c->SetActive(true);
                return c.get();
            }
        return nullptr;
    }
};

TEST_F(BarrierTest, AShieldedCarBreaksABarrierThatStaysUnlessItIsTheLast) {
    Normal(4);
    Toca();
    auto* layout = Layout();
    ASSERT_TRUE(layout);
    auto barreiras = layout->GetComponentsInChildren<MoveBarreira>(true);
    // A hit ends differently for the barrier flagged ultimo. The other one goes first, because
    // hitting ultimo deactivates the layout that holds both.
    auto ultima = std::find_if(barreiras.begin(), barreiras.end(), [](auto* b) { return b->ultimo; });
    auto outra = std::find_if(barreiras.begin(), barreiras.end(), [](auto* b) { return !b->ultimo; });
    ASSERT_TRUE(ultima != barreiras.end() && outra != barreiras.end());
    auto& jogador = Marca("Player");
    MoveCarro::Instance->escudoUltra = true;
    int explosoes = Ativos(Obj().explosoesPequena);
    (*outra)->OnTriggerEnter(jogador);
    EXPECT_TRUE(layout->activeSelf());
    EXPECT_TRUE((*outra)->gameObject().activeSelf());
    EXPECT_EQ(Ativos(Obj().explosoesPequena), explosoes + 1);
    EXPECT_TRUE(Vu().vivo);
    (*ultima)->OnTriggerEnter(jogador);
    EXPECT_FALSE(layout->activeSelf());
}

TEST_F(BarrierTest, WithoutAShieldABarrierKills) {
    Normal(4);
    Toca();
    auto* layout = Layout();
    ASSERT_TRUE(layout);
    layout->GetComponentInChildren<MoveBarreira>()->OnTriggerEnter(Marca("Player"));
    EXPECT_FALSE(Vu().vivo);
}

TEST_F(BarrierTest, ObstaclesKillWhateverShieldIsUp) {
    Normal(4);
    Toca();
    auto* ponte = Obj().CriaPontes(false);
    ASSERT_TRUE(ponte);
    auto* obstaculo = ponte->GetComponentInChildren<Obstaculos>();
    ASSERT_TRUE(obstaculo);
    // Both shields at once do not save the car here, while escudoUltra alone was enough against a
    // barrier.
    MoveCarro::Instance->escudoUltra = MoveCarro::Instance->escudoContinue = true;
    obstaculo->OnTriggerEnter(Marca("Player"));
    EXPECT_FALSE(Vu().vivo);
}

TEST_F(BarrierTest, ALongBarrierHoldsTheFlagUntilItsLayoutRetires) {
    Normal(4);
    Toca();
    engine::GameObject* longa = nullptr;
    // There is no stop at a match, so the last copy whose first barrier has longo is used.
    for (const auto& c : Obj().barreiraTemplates.copias())
        if (auto* b = c->GetComponentInChildren<MoveBarreira>(true); b && b->longo) longa = c.get();
    ASSERT_TRUE(longa);
    longa->SetActive(true);
    EXPECT_TRUE(Ini().barreiraLongaNaTela);
    // Missile layouts and barriers wait while it is on the road.
    Ini().CriaBarreira();
    // CriaBarreira otherwise turns criaMissil off; with the long barrier's flag up it leaves it
    // on.
    EXPECT_TRUE(Ini().criaMissil);
    // Contact of the ultimo barrier with the rear trigger retires the whole layout.
    for (auto* b : longa->GetComponentsInChildren<MoveBarreira>())
        if (b->ultimo) b->OnTriggerEnter(Marca("DestroiTraseiro"));
    EXPECT_FALSE(longa->activeSelf());
    EXPECT_FALSE(Ini().barreiraLongaNaTela);
}

TEST_F(BarrierTest, ABarrierBlocksMissilesForFourSeconds) {
    Normal(4);
    Toca();
    Ini().CancelInvoke("CriaTpl");
    Ini().CriaBarreira();
    EXPECT_FALSE(Ini().criaMissil);
    EXPECT_GE(Ini().qualPistaBarreira, 0);
    EXPECT_LE(Ini().qualPistaBarreira, 4);
    // 4.05 seconds step just past the four-second block. It works both ways: CriaMissilTemplate
    // turns criaBarreira off for the same time.
    Segundos(4.05);
    EXPECT_TRUE(Ini().criaMissil);
    Ini().barreiraLongaNaTela = false;  // the layout drawn may have been a long one
    Ini().CriaMissilTemplate();
    EXPECT_FALSE(Ini().criaBarreira);
    Segundos(4.05);
    EXPECT_TRUE(Ini().criaBarreira);
}

}  // namespace

namespace {

TEST_F(BarrierTest, ALayoutStandsAcrossItsLanesAndRollsDownTheRoadAsOne) {
    Normal(4);
    Gp().velocidade = 10.0f;
    auto& pool = Obj().barreiraTemplates;
    ASSERT_GE(pool.size(), 2u);
    auto* layout = pool.at(1);  // two barriers, in lanes 1 and 3
    // With the layout at x 0, the barriers show their own offsets: 2 units to either side and 0.6
    // up.
    layout->transform().setPosition({0.0f, 0.0f, 40.0f});
    layout->SetActive(true);
    auto barreiras = layout->GetComponentsInChildren<MoveBarreira>();
    ASSERT_EQ(barreiras.size(), 2u);
    for (auto* b : barreiras) {
        auto p = b->transform().position();
        EXPECT_NEAR(std::abs(p.x), 2.0f, 1e-4f);
        EXPECT_NEAR(p.y, 0.6f, 1e-4f);
        EXPECT_NEAR(p.z, 40.0f, 1e-4f);
    }
    Frame();
    float z = layout->transform().position().z;
    // 10 x 2.5 gives 25 units in this second; 2.5 seconds more would bring z from 15 to about -47.
    Segundos(1);
    EXPECT_NEAR(z - layout->transform().position().z, 25.0f, 0.1f);
    Segundos(2.5);  // past the despawn line behind the car
    EXPECT_FALSE(layout->activeSelf());
}

}  // namespace
