#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/bonus/Bonus.h"
#include "game/bonus/BonusFixture.h"
#include "game/run/GiraMaterial.h"

namespace {

class AppearanceTest : public BonusRunTest {
  protected:
    engine::GameObject* Copia(size_t pool) {
        return Obj().bonusPools[pool].Coloca({0.0f, 0.0f, 20.0f}, engine::Vector3::zero);
    }
};

// Coins, the bag and gems spin inside their body at their own speed; the other pick-ups do not.
TEST_F(AppearanceTest, CoinsAndGemsSpinInsideTheirBody) {
    Corrida();
    struct Caso {
        size_t pool;
        bool gira;
        bool grande;
    };
    for (Caso c : {Caso{0, true, false}, Caso{5, true, true}, Caso{10, true, false}, Caso{3, false, false},
                   Caso{9, false, false}}) {
        SCOPED_TRACE(c.pool);
        auto* go = Copia(c.pool);
        ASSERT_TRUE(go);
        auto* giro = go->GetComponentInChildren<GiraMaterial>(true);
        if (!c.gira) {
            EXPECT_FALSE(giro);
            continue;
        }
        ASSERT_TRUE(giro);
        // Inside the body that the collection burst hides.
        auto* corpo = go->GetComponentInChildren<Bonus>(true);
        ASSERT_TRUE(corpo);
        EXPECT_EQ(giro->transform().parent(), &corpo->transform());
        EXPECT_TRUE(giro->GetComponent<engine::MeshRenderer>());
        Frames(2);
        if (c.grande) {
            EXPECT_FLOAT_EQ(giro->velocidade, 350.0f);
        } else {
            EXPECT_GE(std::abs(giro->velocidade), 150.0f);
        }
        float antes = giro->rotacao;
        Segundos(0.1);
        EXPECT_NE(giro->rotacao, antes);
    }
}

// Coins read gold and gems cyan, unlike each other and unlike the power-ups.
TEST_F(AppearanceTest, CoinsGemsAndPowerUpsWearTellingColours) {
    Corrida();
    auto cor = [&](size_t pool) {
        auto* go = Copia(pool);
        auto* r = go ? go->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
        return r && r->sharedMaterial() ? r->sharedMaterial()->color() : engine::Color::white;
    };
    auto ouro = cor(0), gema = cor(10), poder = cor(3);
    EXPECT_GT(ouro.r, ouro.b + 0.5f);  // gold
    EXPECT_GT(gema.b, gema.r + 0.5f);  // cyan
    EXPECT_GT(gema.g, gema.r + 0.5f);
    EXPECT_GT(poder.g, poder.r);  // green
}

}  // namespace
