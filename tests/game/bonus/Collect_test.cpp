#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bonus/Bonus.h"
#include "game/bonus/BonusFixture.h"
#include "game/bonus/Magneto.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"

namespace {

class CollectTest : public BonusRunTest {
  protected:
    engine::Vector3 NoCarro() {
        auto* rig = ControleCarro::Instance.get();
        return rig && rig->rigidyExplosao ? rig->rigidyExplosao->transform().position()
                                          : engine::Vector3{0.0f, 0.0f, -6.0f};
    }
    // A copy of pool k put on the car, as if it had drifted there.
    engine::GameObject* NoCarro(size_t pool) {
        auto* go = Obj().bonusPools[pool].Coloca(NoCarro(), engine::Vector3::zero);
        Obj().bonusAtivos.emplace_back(go);
        return go;
    }
    Bonus* Corpo(engine::GameObject* go) { return go->GetComponentInChildren<Bonus>(true); }
};

TEST_F(CollectTest, GoldAndGemsReachTheRunCountersAfterTheirBurst) {
    Corrida();  // stage 5: one coin is worth 1 + 1 × 4 / 2 = 3
    auto* ouro = NoCarro(0);
    auto* gema = NoCarro(10);
    auto* saco = NoCarro(5);
    Frames(2);
    EXPECT_EQ(Gp().totalMoedas, 3 + (10 + 10 * 4 / 2));
    EXPECT_EQ(Gp().totalGemas, 1);
    EXPECT_TRUE(Obj().bonusAtivos.empty());
    // The burst: the copy stays out with its body hidden, gold for 0.5 s, a gem for 1.5 s.
    EXPECT_TRUE(ouro->activeSelf());
    EXPECT_FALSE(Corpo(ouro)->gameObject().activeSelf());
    Segundos(0.6);
    EXPECT_FALSE(ouro->activeSelf());
    EXPECT_FALSE(saco->activeSelf());
    EXPECT_TRUE(gema->activeSelf());
    EXPECT_TRUE(Corpo(ouro)->gameObject().activeSelf());  // ready for its next throw
    Segundos(1.0);
    EXPECT_FALSE(gema->activeSelf());
    EXPECT_EQ(Obj().bonusPools[10].PrimeiraLivre(), gema);
    // Collected once: the disabled collector does not count it twice.
    EXPECT_EQ(Gp().totalGemas, 1);
}

TEST_F(CollectTest, PowerUpsLeaveAtOnceAndLowerTheirCount) {
    Corrida();
    Obj().CriaBonus({0, 0, 20}, 3);  // double score, counted
    ASSERT_EQ(Obj().qtdBonusNaTela, 1);
    auto* go = Obj().bonusPools[3].at(0);
    go->transform().setPosition(NoCarro());
    Frames(2);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Obj().qtdBonusNaTela, 0);
    EXPECT_EQ(Gp().bonusVarsk, 2);
}

TEST_F(CollectTest, PassingBehindTheCarFreesTheDropAndItsFlag) {
    Corrida();
    Obj().CriaBonus({0, 0, 20}, 8);  // Ultra
    Obj().CriaBonus({0, 0, 20}, 1);
    ASSERT_TRUE(Obj().ultraNaTela);
    ASSERT_EQ(Obj().qtdBonusNaTela, 2);
    auto* ultra = Obj().bonusPools[8].at(0);
    ultra->transform().setPosition({0.0f, 0.0f, -20.0f});
    Frames(2);
    EXPECT_FALSE(ultra->activeSelf());
    EXPECT_FALSE(Obj().ultraNaTela);
    EXPECT_EQ(Obj().qtdBonusNaTela, 1);
    ASSERT_EQ(Obj().bonusAtivos.size(), 1u);
    EXPECT_EQ(Obj().bonusAtivos[0].get(), Obj().bonusPools[1].at(0));
}

TEST_F(CollectTest, ThrownDropsScatterAheadAndDriftBackToTheCar) {
    Corrida();
    Obj().CriaBonus({2.0f, 0.0f, 15.0f}, 2);
    auto* go = Obj().bonusPools[2].at(0);
    Frames(3);
    float z0 = go->transform().position().z;
    EXPECT_GT(z0, 15.0f);  // thrown ahead first
    Segundos(6);
    // The road's gravity has brought it back to the car or past it, never beyond the despawn line.
    EXPECT_TRUE(!go->activeSelf() || go->transform().position().z < z0);
    EXPECT_EQ(Obj().qtdBonusNaTela, 0);
}

TEST_F(CollectTest, MagnetPullsHarderCloserAndSpeedIsCapped) {
    EXPECT_EQ(Magneto::Impulso({3.0f, 0.0f, 0.0f}, 9.0f), (engine::Vector3{40.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Magneto::Impulso({0.0f, 0.0f, -9.0f}, 9.0f), engine::Vector3::zero);
    Corrida();
    auto& campo = engine::GameObject::Create("Campo");
    campo.setTag("Magneto");
    campo.transform().setPosition({3.0f, 0.0f, 25.0f});
    auto& col = campo.AddComponent<engine::SphereCollider>();
    col.setRadius(9.0f);
    col.setIsTrigger(true);
    auto* go = Obj().bonusPools[1].Coloca({0.0f, 0.0f, 25.0f}, engine::Vector3::zero);
    auto* rb = go->GetComponent<engine::Rigidbody>();
    rb->setVelocity(engine::Vector3::zero);
    Frames(1);
    // Pulled towards the field's centre; mass 8 makes the 40 of impulse 5 units per second.
    EXPECT_GT(rb->velocity().x, 4.0f);
    auto* ima = go->GetComponent<Magneto>();
    ASSERT_TRUE(ima);
    EXPECT_EQ(ima->magnet.get(), &campo.transform());
    rb->setVelocity({500.0f, 0.0f, 0.0f});
    ima->FixedUpdate();
    EXPECT_FLOAT_EQ(rb->velocity().magnitude(), 200.0f);
}

}  // namespace
