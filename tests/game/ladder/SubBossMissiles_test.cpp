#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/enemy/MoveMissil.h"
#include "game/ladder/AtiraMissilSubChefe.h"
#include "tests/game/run/RunFixture.h"

namespace {

class SubBossMissilesTest : public RunTest {
  protected:
    void Corrida() {
        SaveDeJogador(2);
        Carrega(Tipo::Normal);
        Toca();
        ControlaInimigos::Instance->qtdMaxCarros = 0;
        MoveCarro::Instance->escudoContinue = true;  // a missile meets the car harmlessly
    }
    engine::GameObject& Traz(const char* modelo) {
        const auto* t = engine::Resources::Load(modelo);
        EXPECT_NE(t, nullptr) << modelo;
        auto& go = t->Instantiate(nullptr, false);
        go.transform().setPosition({0.0f, 0.0f, 4.0f});
        go.SetActive(true);
        return go;
    }
};

// The first kind of each gang has no roof missiles; the second fires its two in turn, 2 s apart, and each
// flies down the road toward the player and goes home at the back despawn line, ready for its next turn.
TEST_F(SubBossMissilesTest, TheHeavierSubBossFiresItsRoofMissilesInTurn) {
    Corrida();
    EXPECT_EQ(Traz("SubChefes/SubChefe-1").GetComponent<AtiraMissilSubChefe>(), nullptr);
    auto& go = Traz("SubChefes/SubChefe-2");
    auto* mira = go.GetComponent<AtiraMissilSubChefe>();
    ASSERT_TRUE(mira);
    ASSERT_TRUE(mira->tiro1 && mira->tiro2);
    auto& g1 = *mira->tiro1;
    auto& g2 = *mira->tiro2;
    auto* m1 = g1.GetComponentInChildren<MoveMissil>(true);
    ASSERT_TRUE(m1);
    EXPECT_TRUE(m1->ultimo);
    EXPECT_FALSE(g1.activeSelf());

    Segundos(2.05);
    EXPECT_TRUE(g1.activeSelf());
    EXPECT_FALSE(g2.activeSelf());
    Segundos(2.0);
    EXPECT_TRUE(g2.activeSelf());
    // Launched after its warning, it flies toward the player.
    float z = m1->transform().position().z;
    EXPECT_TRUE(m1->atira);
    Segundos(0.2);
    EXPECT_LT(m1->transform().position().z, z);
    // It goes home once past the car (its group is switched off), and the mount sends it again.
    bool voltou = false;
    for (int i = 0; i < 600 && !voltou; ++i) {
        Frame();
        voltou = !g1.activeSelf();
    }
    EXPECT_TRUE(voltou);
    EXPECT_EQ(m1->transform().localPosition(), engine::Vector3::zero);
}

}  // namespace
