/*
 * Calls the car's pick-up methods directly, lets game time pass with Segundos and reads back the
 * flags, shields, auras, road speed and loot counters they change. Upgrade levels are written to
 * the save before Corrida loads the run, since a duration is worked out from its level. Tests that
 * need the car driven then put a finger down with Poe. Many ends are checked from both sides,
 * shortly before and shortly after, so an effect that is too short fails as surely as one that is
 * too long. The waits add up, so changing one shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/car/CarFixture.h"

namespace {

class PowerUpsTest : public CarTest {
  protected:
    ControleCarro& Rig() { return *ControleCarro::Instance; }
    // A missing object counts as not shown. activeSelf reads the object's own flag, so a
    // switched-off parent makes no difference here.
    bool Mostrando(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

// The timed power-ups without a chase view: on at once, their aura 0.3 s later, off after their level's time.
TEST_F(PowerUpsTest, MagnetDoubleScoreAndWeaponLastTheirLevelsTime) {
    // The halves are whole-number divisions: level 3 gives 3 / 2 = 1 and level 1 gives 0. The
    // three durations differ, so each end is seen while a longer effect is still running.
    Save().Save<int32_t>("nivelMagneto", 4);  // 4 / 2 + 3 = 5 s
    Save().Save<int32_t>("nivelDobro", 3);    // 3 / 2 + 3 = 4 s
    Save().Save<int32_t>("nivelTiro", 1);     // 1 / 2 + 3 = 3 s
    Corrida();
    Mc().Magneto();
    Mc().Pontos();
    Mc().Tiro();
    EXPECT_TRUE(Mc().colliderMagneto->enabled());
    EXPECT_EQ(Gp().bonusVarsk, 2.0f);
    EXPECT_EQ(Mc().levelTiro, 1);
    EXPECT_FALSE(Mostrando(Rig().auraMagneto));
    Segundos(0.35);
    EXPECT_TRUE(Mostrando(Rig().auraMagneto));
    EXPECT_TRUE(Mostrando(Rig().auraPontos));
    EXPECT_TRUE(Mostrando(Rig().auraTiro));
    Segundos(3.0);  // 3.35 s
    EXPECT_EQ(Mc().levelTiro, 0);
    EXPECT_FALSE(Mostrando(Rig().auraTiro));
    EXPECT_EQ(Gp().bonusVarsk, 2.0f);
    Segundos(1.0);  // 4.35 s
    EXPECT_EQ(Gp().bonusVarsk, 1.0f);
    EXPECT_TRUE(Mc().colliderMagneto->enabled());
    Segundos(1.0);  // 5.35 s
    EXPECT_FALSE(Mc().colliderMagneto->enabled());
    EXPECT_FALSE(Mostrando(Rig().auraMagneto));

    // A second pick-up while one runs starts its time again.
    Mc().Pontos();
    Segundos(2.0);
    Mc().Pontos();
    // The first pick-up alone would end at 4 s. This reaches 5 s, so a bonus still at 2 shows that
    // the first end was dropped; the new one falls at 2 + 4 = 6 s, before the last check at 6.5 s.
    Segundos(3.0);
    EXPECT_EQ(Gp().bonusVarsk, 2.0f);
    Segundos(1.5);
    EXPECT_EQ(Gp().bonusVarsk, 1.0f);
}

TEST_F(PowerUpsTest, WeaponPickUpsStackButNeverTakeBackTheBoostersLevel) {
    Corrida();
    // Set before Poe, because the first touch is what turns the booster into weapon level 1.
    Gp().boostTiro = true;
    Poe();
    ASSERT_EQ(Mc().levelTiro, 1);
    Mc().Tiro();
    Mc().Tiro();
    // Two pick-ups on top of the booster's 1 give 2, not 3: the booster's level is a floor and is
    // not added to theirs.
    EXPECT_EQ(Mc().levelTiro, 2);
    Segundos(4.0);
    EXPECT_EQ(Mc().levelTiro, 1);

    Gp().boostTiro = false;
    Mc().levelTiro = 0;
    for (int i = 0; i < 4; ++i)
        Mc().Tiro();
    // Four pick-ups from level 0 stop at 3, the highest level. With the booster off, their end
    // goes down to 0 instead of 1.
    EXPECT_EQ(Mc().levelTiro, 3);
    Segundos(4.0);
    EXPECT_EQ(Mc().levelTiro, 0);
}

TEST_F(PowerUpsTest, UltraSpeedsUpShieldsAndClearsTheRoadThenGivesBackTheSpeed) {
    Save().Save<int32_t>("nivelUltra", 2);  // 2 / 2 + 4 = 5 s
    Corrida();
    Poe();
    Gp().CancelInvoke("Aceleracao");  // the road speed holds still while we watch it
    Segundos(1.0);
    const float antes = Gp().velocidade;
    Mc().Ultra();
    EXPECT_TRUE(Mc().ultra);
    EXPECT_TRUE(Mc().escudoUltra);
    EXPECT_TRUE(Mc().Escudado());
    EXPECT_TRUE(Mc().vendo3D());
    EXPECT_FALSE(Obj().ultraNaTela);  // only the booster's Ultra holds the drops back here
    // Ultra keeps the road speed it found when it started; the end of the test compares the
    // restored speed with that same value.
    EXPECT_FLOAT_EQ(Mc().velocidadeAtual, antes);
    Segundos(0.8);
    EXPECT_FLOAT_EQ(Gp().velocidade, 18.0f);
    EXPECT_FLOAT_EQ(Mc().camTouch->fieldOfView(), 95.0f);  // the view widens with the speed
    EXPECT_TRUE(Mostrando(Rig().auraUltra));
    EXPECT_TRUE(Mostrando(Mc().ultraTela));
    // The level's 5 s is not the moment Ultra ends: the flag is still set at 5.4 s.
    Segundos(4.6);  // 5.4 s
    EXPECT_TRUE(Mc().ultra);
    Segundos(0.2);  // 5.6 s: the road was cleared at 5.2 s and Ultra is over at 5.5 s
    EXPECT_FALSE(Mc().ultra);
    EXPECT_FALSE(Mc().vendo3D());
    // The flag and the chase view go first, while the shield stays on as the speed comes back down
    // from 18.
    EXPECT_TRUE(Mc().escudoUltra);
    Segundos(0.8);  // 6.4 s
    EXPECT_NEAR(Gp().velocidade, antes, 0.01f);
    EXPECT_FLOAT_EQ(Mc().camTouch->fieldOfView(), 85.0f);
    EXPECT_FALSE(Mostrando(Rig().auraUltra));
    EXPECT_TRUE(Mc().escudoUltra);
    Segundos(0.5);  // 6.9 s: the shield outlasts the effect by a second
    EXPECT_FALSE(Mc().escudoUltra);
}

TEST_F(PowerUpsTest, UltraStoppedAtOnceRestoresEverythingNow) {
    Corrida();
    Poe();
    Gp().CancelInvoke("Aceleracao");
    const float antes = Gp().velocidade;
    Mc().Ultra();
    Segundos(0.5);
    // Unlike the ordinary end, this gives back the speed and drops the shield within the call,
    // before another frame runs.
    Mc().ParaUltraNaHora();
    EXPECT_FALSE(Mc().ultra);
    EXPECT_FALSE(Mc().escudoUltra);
    EXPECT_FLOAT_EQ(Gp().velocidade, antes);
    // A speed change still under way from Ultra's start or end would overwrite the restored value
    // during this second.
    Segundos(1.0);
    EXPECT_FLOAT_EQ(Gp().velocidade, antes);
    EXPECT_FALSE(Mostrando(Mc().ultraTela));
    // Nothing is left running: nothing changes when its time would have come.
    Segundos(6.0);
    EXPECT_FALSE(Mc().escudoUltra);
}

TEST_F(PowerUpsTest, BulletSlowsTimeAfterItsLeadAndBringsItBack) {
    Save().Save<int32_t>("nivelBullet", 4);  // 4 / 4 + 2 = 3 s after the 0.4 s lead
    Corrida();
    Poe();
    Mc().Bullet();
    EXPECT_TRUE(Mc().bullet);
    EXPECT_TRUE(Mc().escudoBullet);
    // The gun's sound drops in pitch within the call itself, while the slowing of time waits for
    // the lead.
    EXPECT_FLOAT_EQ(Mc().tiroAudio->pitch(), 0.7f);
    Segundos(1.2);
    EXPECT_NEAR(engine::Time::timeScale(), 0.7f, 1e-4f);
    // Scaled seconds now pass slower: the end comes 3 scaled seconds after the lead.
    while (Mc().bullet)
        Frame();
    // Counted from the moment the flag clears: time and pitch are back to normal by 0.55 s, and
    // the shield goes between 0.55 and 1.05 s.
    Segundos(0.55);
    EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mc().tiroAudio->pitch(), 1.0f);
    EXPECT_TRUE(Mc().escudoBullet);
    Segundos(0.5);
    EXPECT_FALSE(Mc().escudoBullet);

    Mc().Bullet();
    Segundos(1.5);
    // Stopped in the middle of the effect, the time scale is exactly 1 straight away. The half
    // second that follows shows that nothing pulls it down again.
    Mc().ParaBulletNaHora();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Segundos(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Mc().bullet);
    EXPECT_FALSE(Mc().escudoBullet);
}

TEST_F(PowerUpsTest, ThePlaneDuringUltraEndsItAndLandsAtTheSpeedOfBeforeUltra) {
    Save().Save<int32_t>("nivelVeiculo", 2);  // 2 / 2 + 5 = 6 s
    Corrida();
    Poe();
    Gp().CancelInvoke("Aceleracao");
    Segundos(1.0);
    const float antes = Gp().velocidade;
    Mc().Ultra();
    Segundos(1.0);
    // The road is running at Ultra's raised speed here, so the plane has to take over the speed
    // stored before Ultra. Keeping the current one would leave the car at Ultra's speed after
    // landing.
    Mc().Aviao();
    EXPECT_FALSE(Mc().ultra);
    EXPECT_FALSE(Mc().escudoUltra);
    EXPECT_TRUE(Mc().aviao);
    EXPECT_TRUE(Mc().escudoAviao);
    EXPECT_FALSE(Mc().atira);
    EXPECT_FLOAT_EQ(Gp().velocidade, 12.0f);
    // Enemy missiles and the car's own fire stop during the flight, and the magnet comes with the
    // plane. All three are put back when the flight ends.
    EXPECT_FALSE(ControlaInimigos::Instance->criaMissil);
    EXPECT_TRUE(Mostrando(Rig().asas));
    EXPECT_TRUE(Mc().colliderMagneto->enabled());
    Segundos(1.1);
    EXPECT_NEAR(Rig().carroTrans->localPosition().y, 1.4f, 1e-3f);
    Segundos(4.8);  // 5.9 s
    EXPECT_TRUE(Mc().aviao);
    Segundos(0.2);
    EXPECT_FALSE(Mc().aviao);
    EXPECT_TRUE(Mc().atira);
    EXPECT_FLOAT_EQ(Gp().velocidade, antes);
    EXPECT_TRUE(ControlaInimigos::Instance->criaMissil);
    EXPECT_FALSE(Mc().colliderMagneto->enabled());
    // The flag clears at about 6 s, but the landing takes longer: a second later the wings are
    // gone and the car is down, and the shield holds until some time in the second after that.
    Segundos(1.0);
    EXPECT_FALSE(Mostrando(Rig().asas));
    EXPECT_NEAR(Rig().carroTrans->localPosition().y, 0.0f, 1e-3f);
    EXPECT_TRUE(Mc().escudoAviao);
    Segundos(1.0);
    EXPECT_FALSE(Mc().escudoAviao);
}

TEST_F(PowerUpsTest, TheHovercraftFloodsTheRoadAndDriesItAtTheEnd) {
    Save().Save<int32_t>("nivelHovercraft", 0);  // 6 s
    Corrida();
    Poe();
    ASSERT_TRUE(Mc().agua);
    Mc().Hovercraft();
    EXPECT_TRUE(Mc().hovercraft);
    EXPECT_TRUE(Mc().escudoHovercraft);
    EXPECT_FALSE(Mc().atira);
    EXPECT_FALSE(Mc().agua->activeSelf());
    Segundos(0.2);
    EXPECT_TRUE(Mc().agua->activeSelf());
    EXPECT_TRUE(Mostrando(Rig().hovercraft));
    Mc().Hovercraft();  // a second one only restarts the time
    Segundos(0.2);
    EXPECT_TRUE(Mc().agua->activeSelf());
    // The first call would have run out at 6 s. This check falls 0.2 + 5.9 = 6.1 s after it, so
    // the craft still being there proves that the second call moved the end.
    Segundos(5.7);  // 5.9 s after the second one
    EXPECT_TRUE(Mc().hovercraft);
    Segundos(0.2);
    EXPECT_FALSE(Mc().hovercraft);
    EXPECT_TRUE(Mc().atira);
    Segundos(0.2);
    EXPECT_FALSE(Mc().agua->activeSelf());
    EXPECT_FALSE(Mostrando(Rig().hovercraft));
    EXPECT_TRUE(Mc().escudoHovercraft);
    Segundos(1.0);
    EXPECT_FALSE(Mc().escudoHovercraft);

    // Stopped at once, the water goes as well; the plane ends it too.
    Mc().Hovercraft();
    Segundos(0.5);
    // The plane replaces the hovercraft at once, shield included, without the extra time the
    // shield has after an ordinary end. The water follows within 0.2 s.
    Mc().Aviao();
    EXPECT_FALSE(Mc().hovercraft);
    EXPECT_FALSE(Mc().escudoHovercraft);
    Segundos(0.2);
    EXPECT_FALSE(Mc().agua->activeSelf());
}

TEST_F(PowerUpsTest, HealAddsAThirdOfLifeAndRefreshesTheBar) {
    Corrida();
    auto& v = Vu();
    v.vidaAtual = v.vida;
    // The bar is emptied by hand so that a heal at full life, which changes no life, still has to
    // redraw it.
    v.preenchimentoBarra = 0.0f;
    Mc().Vida();
    EXPECT_FLOAT_EQ(v.vidaAtual, v.vida);
    EXPECT_FLOAT_EQ(v.preenchimentoBarra, 1.0f);
    v.vidaAtual = v.vida * 0.5f;
    Mc().Vida();
    // A heal adds 0.33 of full life: 0.5 + 0.33 = 0.83. The next would make 1.16 and is held at
    // full life.
    EXPECT_NEAR(v.vidaAtual, v.vida * 0.83f, 1e-3f);
    Mc().Vida();
    EXPECT_FLOAT_EQ(v.vidaAtual, v.vida);
}

TEST_F(PowerUpsTest, DeathHidesTheAurasAndStopsDrivingAndTheReviveShields) {
    Corrida();
    Poe();
    Mc().Magneto();
    Mc().Pontos();
    Segundos(0.4);
    ASSERT_TRUE(Mostrando(Rig().auraMagneto));
    Vu().Dano(999999, false);
    ASSERT_FALSE(Vu().vivo);
    EXPECT_FALSE(Mc().tocando);
    EXPECT_FALSE(Mostrando(Rig().auraMagneto));
    EXPECT_FALSE(Mostrando(Rig().auraPontos));
    EXPECT_FALSE(Mc().colliderMagneto->enabled());
    EXPECT_FALSE(Mc().vendo3D());
    // Death hides the auras and switches the magnet off but leaves the timers alone, so the score
    // bonus stays at 2 until its own end, which has come by 3.5 s after the pick-up.
    EXPECT_EQ(Gp().bonusVarsk, 2.0f);  // the running ends still come
    Vu().Continua();
    EXPECT_TRUE(Mc().escudoContinue);
    Segundos(3.1);
    EXPECT_FALSE(Mc().escudoContinue);
    EXPECT_EQ(Gp().bonusVarsk, 1.0f);
}

TEST_F(PowerUpsTest, TheReviveShieldLastsThreeSeconds) {
    Corrida();
    // Called without a death, to time the shield by itself; auraDrone7 is shown for as long as it
    // lasts.
    Mc().InvencivelContinue();
    EXPECT_TRUE(Mc().escudoContinue);
    EXPECT_TRUE(Mostrando(Rig().auraDrone7));
    Segundos(2.9);
    EXPECT_TRUE(Mc().escudoContinue);
    Segundos(0.2);
    EXPECT_FALSE(Mc().escudoContinue);
    EXPECT_FALSE(Mostrando(Rig().auraDrone7));
}

TEST_F(PowerUpsTest, PowerUpsAreHeldBackWhileTheRunControllerSaysSo) {
    Corrida();
    Gp().paraEventos = true;
    Mc().Ultra();
    Mc().Aviao();
    Mc().Hovercraft();
    // Read right after the calls, with no frame in between: a held-back power-up sets neither its
    // flag nor a shield.
    EXPECT_FALSE(Mc().ultra || Mc().aviao || Mc().hovercraft);
    EXPECT_FALSE(Mc().Escudado());
}

TEST_F(PowerUpsTest, LootGoesToTheRunsCounters) {
    SaveDeJogador(7);  // stage index 6
    Carrega(Tipo::Normal);
    const int32_t moedas = Gp().totalMoedas;
    Mc().Ouro(1);
    // A pick-up of n pays n plus half of n times the stage index. At index 6, 1 pays 1 + 3 = 4 and
    // 10 pays 10 + 30 = 40, so the total ends 44 higher.
    EXPECT_EQ(Gp().totalMoedas, moedas + 1 + 6 / 2);
    Mc().Ouro(10);
    EXPECT_EQ(Gp().totalMoedas, moedas + 4 + 10 + 60 / 2);
    const int32_t gemas = Gp().totalGemas;
    Mc().Gema();
    EXPECT_EQ(Gp().totalGemas, gemas + 1);
    // Cleared first, so that the check after Especial can pass through that call alone.
    Obj().especialNaTela = false;
    Mc().Especial();
    EXPECT_TRUE(Obj().especialNaTela);
    Mc().VoltaEspecial();
    EXPECT_FALSE(Obj().especialNaTela);
}

}  // namespace
