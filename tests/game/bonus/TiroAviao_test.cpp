/*
 * Follows two things through a run: a missile mounted on the plane's wing, from launch to hit to
 * re-arming, and a rival's token, from its release to its collection. Both leave their parent for
 * a shared container of the run while they are loose. The tests therefore check the parent as well
 * as the flags.
 */
#include <gtest/gtest.h>

#include "game/bonus/BonusFixture.h"
#include "game/bonus/BonusRival.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/car/TiroAviao.h"
#include "game/enemy/CarroInimigo.h"

namespace {

using WingTest = BonusRunTest;

TEST_F(WingTest, WingMissileLaunchesKillsATrafficCarAndRearms) {
    Corrida();
    auto* rig = ControleCarro::Instance.get();
    ASSERT_TRUE(rig && rig->asas) << "the car model carries the plane's wings";
    auto& asa = *rig->asas;
    auto& missil = TiroAviao::Monta(asa, {1.0f, 0.0f, 0.5f});
    asa.SetActive(true);
    Frames(1);
    EXPECT_FALSE(missil.ativo);
    // Longer than the longest launch delay, 1.2 s, so the missile is out whichever delay was
    // drawn.
    Segundos(1.25);  // launched within 0.6-1.2 s
    ASSERT_TRUE(missil.ativo);
    EXPECT_TRUE(missil.move);
    EXPECT_EQ(missil.transform().parent(), Obj().missilContainer.get());
    float z = missil.transform().position().z;
    Segundos(0.5);
    // Half a second at 36 gives 18. The tolerance of 1 is less than two frames of travel, at 0.6 a
    // frame.
    EXPECT_NEAR(missil.transform().position().z - z, 18.0f, 1.0f);  // 36 units a second
    // A traffic car in its way dies at once; a boss body does not.
    auto* go = Obj().CriaInimigoDoTipo(0, missil.transform().position());
    ASSERT_TRUE(go);
    auto* inimigo = go->GetComponent<CarroInimigo>();
    inimigo->visivel = true;
    // A life this large shows that the hit kills outright and does not just wear the car down.
    inimigo->vida = 5000;
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(missil.ativo);
    EXPECT_EQ(missil.transform().parent(), &asa.transform());
    Segundos(0.55);  // re-armed, away again within 0.3-0.5 s
    EXPECT_TRUE(missil.ativo);
    // The wing folds away: the next reset cancels the launch timer.
    asa.SetActive(false);
    missil.Reseta();
    // Twice the longest re-arm delay of 0.5 s, so a launch still pending would have shown by now.
    Segundos(1.0);
    EXPECT_FALSE(missil.ativo);
    EXPECT_FALSE(missil.IsInvoking("Dispara"));
}

class RivalTokenTest : public BonusRunTest {
  protected:
    // Builds the token inactive under a car, with its collider off and its body kinematic, since
    // the release is what turns both round. qualRival is set before the activation, and the frame
    // that follows settles podeLiberar.
    BonusRival& Token(int qual) {
        auto& carro = engine::GameObject::Create("CarroRival");
        carro.transform().setPosition({0.0f, 0.0f, 20.0f});
        auto& go = engine::GameObject::Create("Token", false, &carro.transform());
        go.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        auto& col = go.AddComponent<engine::SphereCollider>();
        col.setIsTrigger(true);
        col.setEnabled(false);
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.setIsKinematic(true);
        auto& t = go.AddComponent<BonusRival>();
        t.qualRival = qual;
        go.SetActive(true);
        Frames(1);
        return t;
    }
};

TEST_F(RivalTokenTest, ReleasedTokenIsCollectedIntoItsRivalPlace) {
    Corrida();
    auto& t = Token(2);
    EXPECT_TRUE(t.podeLiberar);
    t.Libera();
    EXPECT_EQ(t.transform().parent(), Obj().bonusContainer.get());
    ASSERT_EQ(Obj().rivaisAtivos.size(), 1u);
    EXPECT_TRUE(t.col->enabled());
    EXPECT_FALSE(t.rigid->isKinematic());
    auto* rig = ControleCarro::Instance.get();
    ASSERT_TRUE(rig && rig->rigidyExplosao);
    t.transform().setPosition(rig->rigidyExplosao->transform().position());
    Frames(2);
    // qualRival counts from 0 and the run's flags from 1, so token 2 fills rivalColetado3.
    EXPECT_TRUE(Gp().rivalColetado3);
    EXPECT_FALSE(t.gameObject().activeSelf());
    EXPECT_TRUE(Obj().rivaisAtivos.empty());
}

TEST_F(RivalTokenTest, ABeatenRivalDropsNoTokenInAStageRun) {
    Corrida();
    // Set before the token is built, because podeLiberar is already settled when Token returns.
    Gp().rivalColetado1 = true;
    auto& t = Token(0);
    EXPECT_FALSE(t.podeLiberar);
    EXPECT_FALSE(t.gameObject().activeSelf());
    // Releasing a refused token must do nothing: it is not listed among the active ones.
    t.Libera();
    EXPECT_TRUE(Obj().rivaisAtivos.empty());
}

}  // namespace
