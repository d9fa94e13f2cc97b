/*
 * Exercises enemy guns, bullets, bombs, a beam and a homing shot in a loaded run, mostly by
 * calling their step and trigger handlers directly rather than waiting for physics contacts. A
 * scene test calls Abre first, because it loads the run, stops the road and creates the collider
 * that Jogador returns; only then can it place a car or a weapon. Results are read from state
 * shared by the whole run: active copies in the pools, the player's life and the shield flags on
 * the car.
 */
#include <gtest/gtest.h>

#include "game/enemy/ArmaInimiga.h"
#include "game/enemy/Bomba.h"
#include "game/enemy/TiroInimigo.h"
#include "game/ladder/TiroPreChefe2.h"
#include "game/ladder/TiroPreChefe3.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace {

// The function is static, so no scene is loaded. Levels 0 and 1 share 1.2 s; the pause only starts
// to shrink at level 2.
TEST(ArmaInimigaRules, PauseBetweenBurstsShortensWithDifficulty) {
    EXPECT_FLOAT_EQ(ArmaInimiga::PausaDoCarro(0), 1.2f);
    EXPECT_FLOAT_EQ(ArmaInimiga::PausaDoCarro(1), 1.2f);
    EXPECT_FLOAT_EQ(ArmaInimiga::PausaDoCarro(2), 0.8f);
    EXPECT_FLOAT_EQ(ArmaInimiga::PausaDoCarro(3), 0.5f);
}

class EnemyWeaponsTest : public EnemyTest {
  protected:
    // Physics steps of the gun alone: the bullets stay where they were fired, so the pool counts volleys.
    static void Passos(ArmaInimiga& a, int n) {
        for (int i = 0; i < n; ++i)
            a.FixedUpdate();
    }
};

TEST_F(EnemyWeaponsTest, ACarGunFiresTwoBurstsALifeAndNoneDuringUltra) {
    Abre(Tipo::Normal, 1);
    auto& carro = Poe(3);  // one muzzle
    auto& arma = *carro.arma;
    carro.visivel = true;

    Mc().ultra = true;
    // Six hundred steps under ultra must leave no bullet and no elapsed time, so the gun gains no
    // head start for when ultra ends.
    Passos(arma, 600);
    EXPECT_EQ(Ativos(Obj().tirosInimigo), 0);
    EXPECT_FLOAT_EQ(arma.intervaloTempo, 0.0f);  // its timers wait too

    Mc().ultra = false;
    Passos(arma, 3000);
    // One muzzle fires three bullets a burst, so 2 bursts x 3 = 6. The 3000 steps run far past the
    // second burst to show that no third one follows.
    EXPECT_EQ(Ativos(Obj().tirosInimigo), 6);
    EXPECT_EQ(arma.rajadas, 2);

    // Re-armed by its car's next life.
    carro.Destroi(false, false, false);
    // The test keeps using carro and arma, so it relies on the pool handing back the copy just
    // destroyed. The first six bullets are still active, which makes the next total 6 + 6 = 12.
    Poe(3);
    carro.visivel = true;
    Passos(arma, 3000);
    EXPECT_EQ(Ativos(Obj().tirosInimigo), 12);
}

TEST_F(EnemyWeaponsTest, TheBurstPauseFollowsTheDifficultyOfTheMoment) {
    Abre(Tipo::Normal, 1);
    auto& carro = Poe(4);  // two muzzles: a volley counts once
    auto& arma = *carro.arma;
    carro.visivel = true;
    // Raised after the car is placed, so the 0.5 s checked below can only come from reading the
    // difficulty later than the spawn.
    Gp().fatorDificuldade = 3;
    while (arma.rajadas == 0)
        arma.FixedUpdate();
    // Three volleys x two muzzles = 6 bullets, yet the burst counter has moved by just one.
    EXPECT_EQ(Ativos(Obj().tirosInimigo), 6);
    EXPECT_FLOAT_EQ(arma.pausa, 0.5f);
}

TEST_F(EnemyWeaponsTest, APreBossGunKeepsFiringThroughUltra) {
    Abre(Tipo::Normal, 1);
    auto& corpo = Poe(0);
    corpo.visivel = true;
    auto& go = engine::GameObject::Create("ArmaPreChefe");
    auto& boca = engine::GameObject::Create("Boca", true, &go.transform());
    auto& a = go.AddComponent<ArmaInimiga>();
    // Set before Start, after which the pause is checked to be 1 s. The gun is built by hand, so
    // its body and its muzzle must be wired here too.
    a.preChefe = true;
    a.visivel = &corpo;
    a.tiroNormal = &boca.transform();
    a.Start();
    EXPECT_FLOAT_EQ(a.pausa, 1.0f);
    Mc().ultra = true;
    Passos(a, 6000);
    // Nothing moves the bullets during these steps, so none returns and the gun drains the pool. A
    // pool larger than 6 proves that it went beyond the two bursts of a traffic gun, and its burst
    // counter stays at 0.
    EXPECT_EQ(Ativos(Obj().tirosInimigoLento), static_cast<int>(Obj().tirosInimigoLento.size()));
    EXPECT_GT(static_cast<int>(Obj().tirosInimigoLento.size()), 6);
    EXPECT_EQ(a.rajadas, 0);
}

TEST_F(EnemyWeaponsTest, BulletsScaleOnlyInNormalModeAndPassADeadCar) {
    Abre(Tipo::Normal, 3);  // factor 25
    auto* go = Obj().CriaTiroInimigo({0.0f, 0.0f, 10.0f}, 180.0f);
    ASSERT_NE(go, nullptr);
    Frame();
    auto& tiro = *go->GetComponent<TiroInimigo>();
    // 10 + 10 x 25 / 100 = 12.5, truncated to 12.
    EXPECT_EQ(tiro.dano, 12);

    Vu().vivo = false;
    tiro.OnTriggerEnter(Jogador());
    EXPECT_TRUE(go->activeSelf());  // flies on through the wreck
    Vu().vivo = true;

    Mc().escudoHovercraft = true;
    float vida = Vu().vidaAtual;
    // Under the shield the bullet is still spent and leaves an impact; only the damage is
    // withheld.
    tiro.OnTriggerEnter(Jogador());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida);
    EXPECT_EQ(Ativos(Obj().impactos), 1);

    Mc().escudoHovercraft = false;
    auto* outro = Obj().CriaTiroInimigo({0.0f, 0.0f, 10.0f}, 180.0f);
    outro->GetComponent<TiroInimigo>()->OnTriggerEnter(Jogador());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida - 12.0f);
}

TEST_F(EnemyWeaponsTest, AnEventBulletKeepsItsTemplateDamageButABombGrows) {
    Abre(Tipo::Dodge, 1);
    auto* go = Obj().CriaTiroInimigo({0.0f, 0.0f, 10.0f}, 180.0f);
    Frame();
    // The same bullet hits for 12 in the Normal test above; in Dodge mode it stays at its base of
    // 10.
    EXPECT_EQ(go->GetComponent<TiroInimigo>()->dano, 10);

    ControleFases::Instance->fatorVidaInimigoAtual = 50;
    auto* carro = Obj().inimigosBomba.Coloca({0.0f, 0.0f, 20.0f}, engine::Vector3::zero);
    ASSERT_NE(carro, nullptr);
    Frame();
    auto& bomba = *carro->GetComponentInChildren<Bomba>();
    // Set after the bomb's first frame, so the growth by the stage factor has to happen at the
    // contact itself.
    bomba.dano = 15;
    float vida = Vu().vidaAtual;
    bomba.OnTriggerEnter(Jogador());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida - 22.0f);  // 15 + 7.5 truncated
    EXPECT_FALSE(bomba.gameObject().activeSelf());
    // Stowed on its car's next life.
    carro->GetComponent<CarroInimigo>()->Destroi(false, false, false);
    Obj().inimigosBomba.Coloca({0.0f, 0.0f, 20.0f}, engine::Vector3::zero);
    EXPECT_TRUE(bomba.gameObject().activeSelf());
    EXPECT_FALSE(bomba.solto);
}

TEST_F(EnemyWeaponsTest, ABombFallsASecondAfterItsCarIsSeen) {
    Abre(Tipo::Normal, 1);
    auto* carro = Obj().inimigosBomba.Coloca({0.0f, 0.0f, 20.0f}, engine::Vector3::zero);
    Frame();
    auto& bomba = *carro->GetComponentInChildren<Bomba>();
    bomba.SoltaBomba();
    // The two waits bracket the one-second delay: still held at 0.9 s, released by 1.1 s.
    Segundos(0.9);
    EXPECT_FALSE(bomba.solto);
    Segundos(0.2);
    EXPECT_TRUE(bomba.solto);
    EXPECT_TRUE(bomba.tween->enabled());
    // The road stood still until now. Setting the speed just before z is sampled makes the road's
    // share of the next half second 10 / 2 x 0.5 = 2.5.
    Gp().velocidade = 10.0f;
    float z = bomba.transform().position().z;
    Segundos(0.5);
    // Half the road speed toward the player, while its car stays on its lane's own pace.
    EXPECT_NEAR(bomba.transform().position().z - z,
                -2.5f - 0.5f * carro->GetComponent<CarroInimigo>()->velocidade, 0.3f);
}

// The car leaves the road (passed, destroyed) within the second its bomb waits: no release, no sound.
TEST_F(EnemyWeaponsTest, ABombWhoseCarWentBackToItsPoolIsNeverReleased) {
    Abre(Tipo::Bullet, 1);
    auto* carro = Obj().inimigosBomba.Coloca({0.0f, 0.0f, 20.0f}, engine::Vector3::zero);
    Frame();
    auto& bomba = *carro->GetComponentInChildren<Bomba>();
    bomba.SoltaBomba();
    Segundos(0.5);
    carro->GetComponent<CarroInimigo>()->Destroi(false, false, false);
    // The release was due at 1.0 s and the car left at 0.5 s; watching until 1.5 s covers the
    // moment when a leftover timer would have fired.
    Segundos(1.0);
    EXPECT_FALSE(bomba.solto);
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "disabled audio source"));
}

TEST_F(EnemyWeaponsTest, TheBeamPassesTheHovercraftShieldEveryTenSteps) {
    Abre(Tipo::Normal, 1);
    auto& go = engine::GameObject::Create("Laser");
    auto& laser = go.AddComponent<TiroPreChefe2>();
    laser.dano = 4;  // 4 + 4 * 5 / 100 = 4
    Mc().escudoHovercraft = true;
    float vida = Vu().vidaAtual;
    for (int i = 0; i < 20; ++i)
        laser.OnTriggerStay(Jogador());
    // Damage lands on every tenth contact step, so 20 steps give 2 hits x 4 = 8, even with the
    // hovercraft shield up.
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida - 8.0f);
    Mc().escudoUltra = true;
    for (int i = 0; i < 10; ++i)
        laser.OnTriggerStay(Jogador());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, vida - 8.0f);
    // Ten blocked steps complete a full cycle, so the counter is back at 0 and no hit is stored up
    // for when the shield drops.
    EXPECT_EQ(laser.intervalo, 0);  // the counter ran on while blocked
}

TEST_F(EnemyWeaponsTest, AHomingShotStopsSteeringOncePastTheCarsFront) {
    Abre(Tipo::Normal, 1);
    auto& lancador = engine::GameObject::Create("Lancador");
    lancador.transform().setPosition({4.0f, 1.0f, 10.0f});
    // Created inactive so that transPai is set before the shot is enabled; enabling it is what
    // moves it into the shot container.
    auto& go = engine::GameObject::Create("TiroPreChefe3", false, &lancador.transform());
    auto& rb = go.AddComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    auto& t = go.AddComponent<TiroPreChefe3>();
    t.transPai = &lancador.transform();
    go.SetActive(true);
    EXPECT_EQ(go.transform().parent(), &Obj().tirosContainer->transform());  // flies free of its launcher
    t.Update();
    EXPECT_GT(rb.velocity().magnitude(), 4.9f);
    EXPECT_NE(rb.angularVelocity().y, 0.0f);  // turning toward the car at x 0

    // Behind z 0 and off to one side: a shot that still steered would keep turning toward the car,
    // so zero spin shows that homing has ended.
    go.transform().setPosition({1.0f, 1.0f, -2.5f});
    t.Update();
    EXPECT_FALSE(t.move);
    EXPECT_FLOAT_EQ(rb.angularVelocity().magnitude(), 0.0f);
    t.Destroi();
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(go.transform().parent(), &lancador.transform());
}

}  // namespace
