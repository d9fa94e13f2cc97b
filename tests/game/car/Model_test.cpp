#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "game/car/TiroAviao.h"
#include "game/run/GiraRodas.h"
#include "game/run/Rebote.h"
#include "tests/game/car/CarFixture.h"

namespace {

class ModelTest : public CarTest {
  protected:
    ControleCarro& Rig() { return *ControleCarro::Instance; }
};

// The scene-wide set-up the car brings: the road's gravity, two wheel spinners that turn the tyres, and the
// stage end stopping exactly those two.
TEST_F(ModelTest, WheelsSpinUntilTheStageIsOverUnderTheRoadsGravity) {
    Corrida();
    EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0.0f, 0.0f, -9.8f));
    ASSERT_GE(Rig().giraRodas.size(), 2u);
    std::vector<GiraRodas*> rodas;
    for (size_t i = 0; i < 2; ++i) {
        auto* g = Rig().giraRodas[i].get();
        ASSERT_TRUE(g);
        ASSERT_TRUE(g->isActiveAndEnabled());
        rodas.push_back(g);
    }
    auto antes = rodas[0]->transform().localRotation();
    Segundos(0.5);
    EXPECT_NE(rodas[0]->transform().localRotation(), antes);

    Gp().Termina();
    for (auto* g : rodas)
        EXPECT_FALSE(g->enabled());
    auto parada = rodas[1]->transform().localRotation();
    Segundos(0.1);
    EXPECT_EQ(rodas[1]->transform().localRotation(), parada);
}

// The plane opens with a missile armed under each wing; both launch on their own.
TEST_F(ModelTest, ThePlanesWingsCarryTwoMissilesThatLaunch) {
    Corrida();
    ASSERT_TRUE(Rig().asas);
    auto misseis = Rig().asas->GetComponentsInChildren<TiroAviao>(true);
    ASSERT_EQ(misseis.size(), 2u);
    EXPECT_LT(misseis[0]->transform().localPosition().x * misseis[1]->transform().localPosition().x, 0.0f);
    Rig().asas->SetActive(true);
    Segundos(1.25);  // each launches within 0.6-1.2 s
    for (auto* m : misseis)
        EXPECT_TRUE(m->ativo);
}

// The special weapon's gun: the recoil that kinds 1 and 2 start, and the slide-out that kind 8 plays.
TEST_F(ModelTest, TheSpecialGunRecoilsAndSlidesOut) {
    Corrida();
    ASSERT_TRUE(Rig().armaEspecialArma);
    auto& arma = *Rig().armaEspecialArma;
    auto* rebote = arma.GetComponent<Rebote>();
    auto* saida = arma.GetComponent<engine::ui::TweenPosition>();
    ASSERT_TRUE(rebote);
    ASSERT_TRUE(saida);
    EXPECT_FALSE(saida->enabled());
    Rig().armaEspecial->SetActive(true);
    Frames(1);
    rebote->StartRecoil(0.25f, 15.0f, 8.0f);
    Segundos(0.1);
    EXPECT_TRUE(rebote->rebotar);
    EXPECT_NE(arma.transform().localRotation(), engine::Quaternion::identity);

    auto inicio = arma.transform().localPosition();
    saida->PlayForward();
    Segundos(0.5);
    EXPECT_GT(arma.transform().localPosition().z, inicio.z + 0.3f);
}

// The player's paint reaches the cabin's own material; the body keeps the player blue.
TEST_F(ModelTest, PaintTintsTheCabinOnly) {
    Corrida();
    ASSERT_TRUE(Rig().materialCarroceria);
    auto* corpo = Rig().carroTrans->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(corpo);
    auto azul = corpo->sharedMaterial()->color();
    engine::Color verde(0.0f, 1.0f, 0.0f, 1.0f);
    Rig().SetColor(verde);
    EXPECT_EQ(Rig().materialCarroceria->color(), verde);
    EXPECT_EQ(corpo->sharedMaterial()->color(), azul);
}

// Every box the window draws during a run wears a paint: an unpainted renderer shows as a white block.
// Trails are left without a box.
TEST_F(ModelTest, EverythingDrawnInARunIsPainted) {
    Corrida();
    Toca();
    Segundos(8.0);
    int vistos = 0;
    for (auto* r : engine::GameObject::FindObjectsOfType<engine::Renderer>()) {
        if (!r->enabled() || r->localBounds().size() == engine::Vector3::zero) continue;
        ++vistos;
        auto m = r->sharedMaterials().empty() ? nullptr : r->sharedMaterials().front();
        EXPECT_TRUE(m) << r->gameObject().name() << " under " << r->transform().root().gameObject().name();
    }
    EXPECT_GT(vistos, 50);
}

}  // namespace
