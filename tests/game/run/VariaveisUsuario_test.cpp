/*
 * Follows the player's life through a run: how the saved levels set it, how Dano lowers or
 * restores it, and what happens when it runs out. A deadly hit throws the wreck, resets the time
 * scale, turns gravity downwards and opens the death screen after a delay; Continua undoes this
 * and lets the score move again. The levels are read when the run loads, so each test writes its
 * save first, and a test that loads twice destroys VariaveisDeJogo in between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/TweenAlpha.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/car/ControleCarro.h"
#include "game/runscreens/ControlaGUIGP.h"
#include "tests/game/run/RunFixture.h"

namespace {

class VariaveisUsuarioTest : public RunTest {
  protected:
    // The armour is written after SaveDeJogador, so nothing in that save can replace it, and
    // before Carrega, which reads it.
    void Corrida(int armadura = 0) {
        SaveDeJogador(2);
        Save().Save<int32_t>("armaduraAtual", armadura);
        Carrega(Tipo::Normal);
    }
};

TEST_F(VariaveisUsuarioTest, FullLifeComesFromTheCarAndArmourOrIs200InEventRuns) {
    Corrida(5);
    // Each armour level adds 2%: level 5 gives 300 * 1.1 = 330.
    EXPECT_FLOAT_EQ(Vu().vida, 300.0f * 1.1f);  // car 1
    EXPECT_FLOAT_EQ(Vu().vidaAtual, Vu().vida);
    engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    Save().Save<int32_t>("histCarro1", 1);  // owned
    Save().Save<int32_t>("histArmadura1", 10);
    Carrega(Tipo::Rush);
    EXPECT_EQ(Obj().qualCarroEvento, 1);  // the only car owned
    // The armour comes from the event car's garage entry, level 10, and not from armaduraAtual:
    // 200 * 1.2 = 240, where level 5 would give 220.
    EXPECT_FLOAT_EQ(Vu().vida, 200.0f * 1.2f);
}

TEST_F(VariaveisUsuarioTest, SavedLevelsOutOfRangeAreBroughtBackAndLogged) {
    struct Caso {
        int32_t armadura, nivel;
        float vida;
    };
    // Armour -100 would leave the car no life at the start, armour 5000 all but unbreakable.
    for (Caso c : {Caso{-100, 0, 300.0f}, Caso{5000, 10, 360.0f}}) {
        SCOPED_TRACE(c.armadura);
        // A new sink for each case, so a warning from the case before cannot satisfy the checks.
        auto capture = std::make_shared<engine::CaptureLogSink>();
        engine::ScopedLogSink scoped(capture);
        SaveDeJogador(2);
        Save().Save<int32_t>("armaduraAtual", c.armadura);
        Save().Save<int32_t>("nivelUltra", -3);
        Carrega(Tipo::Normal);
        // Levels are brought to the nearest end of 0 to 10: -100 becomes 0 and leaves 300 life,
        // 5000 becomes 10 and gives 300 * 1.2 = 360.
        EXPECT_EQ(Vu().levelArmadura, c.nivel);
        EXPECT_EQ(Vu().levelUltra, 0);
        EXPECT_FLOAT_EQ(Vu().vida, c.vida);
        EXPECT_TRUE(Vu().vivo);
        EXPECT_TRUE(capture->Contains(
            engine::LogLevel::Warning,
            "VARIAVEISUSUARIO: armaduraAtual " + std::to_string(c.armadura) + " COM PROBLEMA"));
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "nivelUltra -3 COM PROBLEMA"));
        engine::GameObject::DestroyImmediate(VariaveisDeJogo::Instance->gameObject());
    }
}

TEST_F(VariaveisUsuarioTest, IntroRunLevelsAndNoDamage) {
    SaveDeJogador(1, 0);
    Carrega(Tipo::Normal);
    EXPECT_EQ(Vu().levelTiro, 4);
    EXPECT_EQ(Vu().levelTiroLateral, 8);
    EXPECT_EQ(Vu().levelArmadura, 10);
    EXPECT_EQ(Vu().levelEspecial, 1);
    EXPECT_EQ(Vu().levelVida, 5);
    float antes = Vu().vidaAtual;
    // The hit is far above the car's life, so one that got through would kill; the exact
    // comparison also rules out a partial loss.
    Vu().Dano(99999, true);
    EXPECT_EQ(Vu().vidaAtual, antes);
    EXPECT_TRUE(Vu().vivo);
}

TEST_F(VariaveisUsuarioTest, DamageHealAndRefresh) {
    Corrida();
    Vu().Dano(50, false);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, 250.0f);
    EXPECT_FLOAT_EQ(Vu().preenchimentoBarra, 250.0f / 300.0f);
    // Negative damage heals, but not past full life: 250 + 500 stops at 300.
    Vu().Dano(-500, false);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, 300.0f);
    Vu().Dano(0, false);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, 300.0f);
    // Still the single shake of the first hit; neither the heal nor the zero call added one.
    EXPECT_EQ(Vu().qtdTremidaLeve, 1);
}

TEST_F(VariaveisUsuarioTest, OneLightShakeASecondButEveryStrongShake) {
    Corrida();
    // The second argument picks the strong shake. No time passes between these four calls, so the
    // second light shake is dropped, while both strong ones count.
    Vu().Dano(1, false);
    Vu().Dano(1, false);
    Vu().Dano(1, true);
    Vu().Dano(1, true);
    EXPECT_EQ(Vu().qtdTremidaLeve, 1);
    EXPECT_EQ(Vu().qtdTremidaForte, 2);
    // Just over a second, enough for a light shake to be accepted again.
    Segundos(1.05);
    Vu().Dano(1, false);
    EXPECT_EQ(Vu().qtdTremidaLeve, 2);
}

TEST_F(VariaveisUsuarioTest, ShieldDroneAbsorbsHitsBelowFullLifeOnly) {
    Corrida();
    Vu().droneEscudo = true;
    Vu().Dano(30, false);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, 300.0f);
    EXPECT_FALSE(Vu().droneEscudo);
    EXPECT_EQ(MoveCarro::Instance->qtdDroneEscudoGasto, 1);
    Vu().droneEscudo = true;
    // A heal must not use up the drone.
    Vu().Dano(-10, false);
    EXPECT_TRUE(Vu().droneEscudo);
    // A hit as large as full life spends the drone and still kills; the 30 before it was absorbed
    // whole.
    Vu().Dano(300, false);
    EXPECT_FALSE(Vu().droneEscudo);
    EXPECT_FALSE(Vu().vivo);
}

TEST_F(VariaveisUsuarioTest, DeathThrowsTheWreckOpensTheDeathScreenAndReviveRestores) {
    Corrida();
    // Moved away from 1 so that the reset made by the death shows.
    engine::Time::setTimeScale(0.7f);
    Vu().Dano(999999, false);
    EXPECT_FALSE(Vu().vivo);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // During the run gravity pulls along z; death turns it to -y so that the wreck falls, and
    // Continua turns it back.
    EXPECT_EQ(engine::Physics::gravity().y, -9.8f);
    auto* rig = ControleCarro::Instance.get();
    ASSERT_TRUE(rig);
    // The wreck becomes a physical body: gravity acts on it and its collider turns solid instead
    // of being a trigger.
    EXPECT_TRUE(rig->rigidyExplosao->useGravity());
    EXPECT_FALSE(rig->colliderExplosao->isTrigger());
    ASSERT_GE(rig->giraRodas.size(), 2u);
    EXPECT_FALSE(rig->giraRodas[0]->enabled());
    EXPECT_FALSE(rig->giraRodas[1]->enabled());
    Vu().Morreu();  // a second death is ignored
    Segundos(0.7);
    // The death screen opens between 0.7 and 0.9 s after the death, which leaves time to see the
    // wreck.
    EXPECT_FALSE(ControlaGUIGP::Instance->telaMorto->activeSelf());
    Segundos(0.2);
    EXPECT_TRUE(ControlaGUIGP::Instance->telaMorto->activeSelf());
    EXPECT_EQ(ControlaGUIGP::Instance->qualTela, ControlaGUIGP::TelaID::Morto);
    EXPECT_TRUE(ControlaGUIGP::Instance->morreu);

    // The score stands still while dead.
    Gp().primeiroToque = true;
    // Without the first touch set above, the score would stand still anyway and the check would
    // prove nothing about death.
    double varsk = Gp().varsk;
    Segundos(1);
    EXPECT_EQ(Gp().varsk, varsk);

    Vu().Continua();
    EXPECT_TRUE(Vu().vivo);
    EXPECT_EQ(Vu().qtdContinues, 1);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, Vu().vida);
    EXPECT_EQ(engine::Physics::gravity().z, -9.8f);
    EXPECT_FALSE(rig->rigidyExplosao->useGravity());
    EXPECT_TRUE(rig->colliderExplosao->isTrigger());
    EXPECT_TRUE(rig->giraRodas[0]->enabled());
    EXPECT_FALSE(ControlaGUIGP::Instance->morreu);
    // The wreck is back on the road at the car's home depth, not where it flew.
    auto corpo = rig->rigidyExplosao->transform().position();
    EXPECT_NEAR(corpo.x, 0.0f, 1e-3f);
    EXPECT_NEAR(corpo.y, 0.0f, 1e-3f);
    EXPECT_NEAR(corpo.z, -5.8f, 1e-3f);
    Segundos(1);
    EXPECT_GT(Gp().varsk, varsk);
}

TEST_F(VariaveisUsuarioTest, AHitFlashesAndSoundsAndTheWreckBlowsUpKicksTheViewAndSweepsTheRoadAtOnce) {
    Corrida();
    auto& flash = *Vu().danoAlpha;
    Vu().Dano(10, false);
    EXPECT_TRUE(Vu().audioAtingido->isPlaying());
    EXPECT_TRUE(flash.enabled());
    EXPECT_FLOAT_EQ(flash.to, 0.2f);
    Segundos(0.2);
    // The flash is at its peak of 0.2 after 0.2 s and gone by 0.5 s.
    EXPECT_NEAR(flash.value(), 0.2f, 0.02f);
    Segundos(0.3);
    EXPECT_NEAR(flash.value(), 0.0f, 1e-3f) << "the flash leaves the screen clear";

    // A pick-up lying on the road when the car is wrecked.
    auto* moeda = Obj().bonusPools[0].Coloca({0.0f, 0.0f, 5.0f}, engine::Vector3::zero);
    ASSERT_NE(moeda, nullptr);
    // The pick-up was placed straight from the pool, so the test enters it in the active list
    // itself.
    Obj().bonusAtivos.emplace_back(moeda);
    auto contaGrandes = [&] {
        int n = 0;
        for (const auto& e : Obj().explosoesGrande.copias())
            n += e && e->activeSelf();
        return n;
    };
    // Counted beforehand, so that the check below sees just the explosion added by this death.
    const int antes = contaGrandes();
    auto& cam = *Vu().camObj;
    const float campo = Gp().campoDeVisao;
    Vu().Dano(999999, false);
    EXPECT_FALSE(moeda->activeSelf()) << "swept at once";
    EXPECT_EQ(contaGrandes(), antes + 1);
    EXPECT_TRUE(ControleCarro::Instance->particulaExplosao->isPlaying());
    EXPECT_TRUE(Vu().audioMorte->isPlaying());
    EXPECT_FLOAT_EQ(flash.duration, 0.8f);
    float maior = 0.0f;
    // The kick widens the view and then lets it go, so the widest value over these frames is kept
    // rather than the last one.
    for (int i = 0; i < 36; ++i) {
        Frame();
        maior = std::max(maior, cam.fieldOfView());
    }
    EXPECT_GT(maior, campo + 6.0f);
    Segundos(1.0);
    EXPECT_NEAR(cam.fieldOfView(), campo, 1e-3f);

    Vu().Continua();
    EXPECT_FALSE(ControleCarro::Instance->particulaExplosao->isEmitting());
    // Revival puts the flash back to the 0.4 s of a plain hit, from the 0.8 s used for a death.
    EXPECT_FLOAT_EQ(flash.duration, 0.4f);
}

TEST_F(VariaveisUsuarioTest, EarlyTutorialDeathLeadsToTheTutorialAlert) {
    SaveDeJogador(1, 1);
    Carrega(Tipo::Normal);
    Vu().Dano(99999, true);
    Segundos(2.1);
    // A normal death screen would be open by 0.9 s, so after 2.1 s its absence means the tutorial
    // alert took its place.
    EXPECT_FALSE(ControlaGUIGP::Instance->telaMorto->activeSelf());
    EXPECT_EQ(ControlaGUIGP::Instance->qualTt, 1);
    EXPECT_TRUE(ControlaGUIGP::Instance->alertaTt->activeSelf());
}

TEST_F(VariaveisUsuarioTest, NoDamageOnceTheStageIsComplete) {
    Corrida();
    MoveCarro::Instance->faseCompleta = true;
    Vu().Dano(999999, true);
    EXPECT_TRUE(Vu().vivo);
}

TEST_F(VariaveisUsuarioTest, DyingResetsAnUnfinishedSurvivalAchievement) {
    auto& go = engine::GameObject::Create("Achievs");
    // Set up before Corrida so that the run finds the drawn list on loading: achievement 26 is in
    // slot 1, with 7 collected towards a goal of 60, so it is unfinished when the car dies.
    auto& a = go.AddComponent<ControlaAchievsGUI>();
    a.achievsSorteados = {3, 26, 5};
    a.achievsRecolhidos = {0, 7, 0};
    a.totalAchievs.assign(40, 60);
    Corrida();
    EXPECT_EQ(Vu().qualAchievBloco9, 26);
    EXPECT_EQ(Vu().indexBloco9, 1);
    Vu().Dano(999999, false);
    EXPECT_EQ(a.achievsRecolhidos[1], 0);
}

}  // namespace
