/*
 * Checks missiles from their warning to their return: the warning step's length, the layouts they
 * come in, the homing flight, and contact with the player. Missiles are reached through their
 * group, the object that the run hands out and takes back, while each MoveMissil inside keeps its
 * own state. Within a layout exactly one missile is marked ultimo, and ending that one puts the
 * whole group away, so the others have to end before it. Scene tests call Abre before asking for a
 * missile.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "game/enemy/MoveMissil.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace {

// The results fit 8 / speed held between 0.6 and 1.1: 8 / 10 = 0.8 passes unchanged. A stopped
// road gives the upper limit.
TEST(MoveMissilRules, WarningStepFollowsTheRoadSpeedWithinLimits) {
    EXPECT_FLOAT_EQ(MoveMissil::TempoDoPasso(4.0f), 1.1f);  // 2, clamped
    EXPECT_FLOAT_EQ(MoveMissil::TempoDoPasso(10.0f), 0.8f);
    EXPECT_FLOAT_EQ(MoveMissil::TempoDoPasso(16.0f), 0.6f);  // 0.5, clamped
    EXPECT_FLOAT_EQ(MoveMissil::TempoDoPasso(0.0f), 1.1f);
}

class MoveMissilTest : public EnemyTest {
  protected:
    MoveMissil& Teleguiado() {
        auto* grupo = Obj().CriaMissilTeleguiado({6.0f, 0.0f, 0.0f});
        EXPECT_NE(grupo, nullptr);
        return *grupo->GetComponentInChildren<MoveMissil>();
    }
};

TEST_F(MoveMissilTest, EveryTierHasLayoutsThatEndWithOneLastMissile) {
    for (int nivel = 1; nivel <= 3; ++nivel) {
        auto nomes = MoveMissil::TemplatesDoNivel(nivel);
        EXPECT_EQ(nomes.size(), 3u) << nivel;
        for (const auto& nome : nomes) {
            auto* t = engine::Resources::Load(nome);
            ASSERT_NE(t, nullptr) << nome;
            auto& grupo = t->Instantiate(nullptr, false);
            int ultimos = 0;
            // The copies are instantiated inactive, so the search has to include inactive children
            // or it would find no missile.
            for (auto* m : grupo.GetComponentsInChildren<MoveMissil>(true))
                ultimos += m->ultimo ? 1 : 0;
            // With no last missile a layout would never go back to its pool; with two it could go
            // back while others were still flying.
            EXPECT_EQ(ultimos, 1) << nome;
        }
    }
}

TEST_F(MoveMissilTest, TheHomingMissileWarnsFollowsThenLocksItsLane) {
    Abre(Tipo::Normal, 1);
    // Abre left the road at 0, which would give the longest step, 1.1 s. The speed has to be set
    // before the missile is called.
    Gp().velocidade = 16.0f;  // step 0.6 s
    auto& m = Teleguiado();
    // Asked for at x 6, the missile is held to 3.8, inside the road.
    EXPECT_FLOAT_EQ(m.transPai->position().x, 3.8f);
    // 0.1 s, then its delay of 0.5 s before the sign shows.
    Segundos(0.55);
    EXPECT_FLOAT_EQ(m.aviso->transform().localScale().x, 0.0f);
    Segundos(0.1);
    EXPECT_FLOAT_EQ(m.aviso->transform().localScale().x, 1.0f);
    EXPECT_TRUE(m.criado);
    EXPECT_FALSE(m.atira);
    // The sign showed at about 0.6 s, so one step of 0.6 s puts the launch near 1.2 s; this wait
    // ends at 1.25 s.
    Segundos(0.6);
    EXPECT_TRUE(m.atira);
    EXPECT_FALSE(m.criado);
    float x = m.transPai->position().x;
    EXPECT_LT(x, 3.8f);  // it slid toward the player's x (0) at 2 units a second
    // The slide cannot exceed 2 units a second over the 1.25 s elapsed; 1.3 leaves a little slack.
    EXPECT_GT(x, 3.8f - 2.0f * 1.3f);
    Segundos(0.2);
    EXPECT_FLOAT_EQ(m.transPai->position().x, x);
    EXPECT_LT(m.transform().position().z, 30.0f);  // in flight down its lane
}

TEST_F(MoveMissilTest, AShieldMakesItExplodeHarmlessly) {
    Abre(Tipo::Normal, 1);
    auto& m = Teleguiado();
    Mc().escudoHovercraft = true;
    float vida = Vu().vidaAtual;
    m.OnTriggerEnter(Jogador());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida);
    EXPECT_TRUE(Vu().vivo);
    EXPECT_EQ(Ativos(Obj().explosoesPequena), 1);
    EXPECT_FALSE(m.paiMissil->activeSelf());
}

TEST_F(MoveMissilTest, ItKillsOutrightButNotDuringTheStageClear) {
    Abre(Tipo::Normal, 1);
    auto& m = Teleguiado();
    Mc().faseCompleta = true;
    m.OnTriggerEnter(Jogador());
    EXPECT_TRUE(Vu().vivo);
    // During the stage clear the contact is ignored altogether: the missile is not even used up,
    // so the same one can hit again below.
    EXPECT_TRUE(m.paiMissil->activeSelf());
    Mc().faseCompleta = false;
    m.OnTriggerEnter(Jogador());
    EXPECT_FALSE(Vu().vivo);
    EXPECT_FALSE(m.paiMissil->activeSelf());
}

TEST_F(MoveMissilTest, ALayoutGoesBackWholeWhenItsLastMissileEnds) {
    Abre(Tipo::Normal, 1);
    auto* grupo = Obj().CriaMissilTemplate();
    ASSERT_NE(grupo, nullptr);
    auto misseis = grupo->GetComponentsInChildren<MoveMissil>();
    ASSERT_GT(misseis.size(), 0u);
    // The others are ended first, since ending the last one would switch off the group and hide
    // whether they leave it active.
    for (auto* m : misseis)
        if (!m->ultimo) {
            m->Destroi(false);
            EXPECT_TRUE(grupo->activeSelf());  // the others wait parked
        }
    for (auto* m : misseis)
        if (m->ultimo) m->Destroi(false);
    EXPECT_FALSE(grupo->activeSelf());
}

TEST_F(MoveMissilTest, AMissileCutOffInFlightStartsFromRestNextTime) {
    Abre(Tipo::Normal, 1);
    auto* grupo = Obj().CriaMissilTemplate();
    ASSERT_NE(grupo, nullptr);
    auto* m = grupo->GetComponentInChildren<MoveMissil>();
    // Flight is faked by hand, well past the start, so that only the re-enabling can bring atira
    // back to false and z back to 30.
    m->atira = true;
    m->transform().setLocalPosition({m->posInicial.x, 0.5f, -10.0f});
    grupo->SetActive(false);  // its last missile ended first
    grupo->SetActive(true);
    EXPECT_FALSE(m->atira);
    EXPECT_FLOAT_EQ(m->transform().localPosition().z, 30.0f);
}

}  // namespace
