/*
 * Brings ladder bosses from their templates into a loaded run and checks their moves, weapons,
 * timers and defeat. Corrida() saves the player, loads the run and keeps the player alive; Traz()
 * then places a boss, and the test lets game time pass or calls its methods directly. Missiles,
 * barriers and bridges are scheduled on the shared ControlaInimigos, not on the boss, so a defeat
 * has to cancel them there as well as its own timers. The last tests cover the bridge look-alikes
 * and the rivals' photos and paint.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/enemy/CarroInimigo.h"
#include "game/enemy/Rival.h"
#include "game/ladder/MoveSubChefesPonte.h"
#include "game/ladder/PreChefe.h"
#include "game/ladder/PreChefe2.h"
#include "game/ladder/PreChefe3.h"
#include "game/ladder/SubChefe.h"
#include "game/ladder/SubChefeFinal.h"
#include "tests/game/run/RunFixture.h"

namespace {

// Common ground for the fights: a run with no ordinary traffic and a player who outlasts any of
// them. Corrida() has to come before Traz(), since the bosses work with the run's singletons.
class LadderBossesTest : public RunTest {
  protected:
    void TearDown() override {
        // A training sub-boss leaves time at 0.4 when it dies. The scale is global, so without
        // this reset the next test would run in slow motion.
        engine::Time::setTimeScale(1.0f);
        RunTest::TearDown();
    }
    void Corrida(int stage, int tutorial = 100) {
        SaveDeJogador(stage, tutorial);
        Carrega(Tipo::Normal);
        Toca();
        // Nothing on the road may end the player's run while a fight is timed.
        ControlaInimigos::Instance->qtdMaxCarros = 0;
        MoveCarro::Instance->escudoContinue = true;
        // Both values are raised together, so the current life matches its maximum.
        Vu().vida = Vu().vidaAtual = 1.0e6f;
    }
    // A fresh copy of a template at its spawn point (0, 0, 15), enabled as the spawner does.
    engine::GameObject& Traz(const char* modelo, float z = 15.0f) {
        const auto* t = engine::Resources::Load(modelo);
        EXPECT_NE(t, nullptr) << modelo;
        auto& go = t->Instantiate(nullptr, false);
        // The position is set before SetActive, so the components wake at their starting place. A
        // z of about 4 starts a boss already arrived and spares the test the drive down from 15.
        go.transform().setPosition({0.0f, 0.0f, z});
        go.SetActive(true);
        return go;
    }
    ControlaInimigos& Ini() { return *ControlaInimigos::Instance; }
};

TEST_F(LadderBossesTest, FirstPreBossFiresHomingMissilesFromTheEighthStageAndStopsThemAndItsMovesAtDeath) {
    // Checks both edges of each band: 6 gives no period, 7 and 18 give 2.3 s, 19 gives 1.7 s.
    EXPECT_EQ(PreChefe::PeriodoMisseis(6), 0.0f);
    EXPECT_EQ(PreChefe::PeriodoMisseis(7), 2.3f);
    EXPECT_EQ(PreChefe::PeriodoMisseis(18), 2.3f);
    EXPECT_EQ(PreChefe::PeriodoMisseis(19), 1.7f);
    Corrida(8);
    auto& go = Traz("PreChefes/PreChefe-1");
    auto& c = *go.GetComponent<PreChefe>();
    Frame();
    EXPECT_TRUE(Ini().IsInvoking("CriaMissilTeleguiadoPreChefe"));
    // Down the road at road speed until just short of z 4.5, then "Move" from 2 s every 3 s.
    Segundos(12.0);
    EXPECT_TRUE(c.chegou);
    EXPECT_LT(go.transform().position().z, 4.5f);
    EXPECT_TRUE(c.IsInvoking("Move"));
    c.Destruido();
    // The missiles are a timer of ControlaInimigos, which outlives the boss; if its death did not
    // cancel them, they would go on coming.
    EXPECT_FALSE(Ini().IsInvoking("CriaMissilTeleguiadoPreChefe"));
    EXPECT_FALSE(c.IsInvoking("Move"));
    // The death also hands the road back: events and traffic run again and ordinary missiles are
    // allowed.
    EXPECT_TRUE(Gp().matouPreChefe);
    EXPECT_FALSE(Gp().paraEventos);
    EXPECT_TRUE(Ini().criaMissil);
    EXPECT_FALSE(Ini().paraTrafego);
}

TEST_F(LadderBossesTest, SecondPreBossKeepsToTheMiddleLanesAndNeverDrawsTheSameLaneTwice) {
    Corrida(4);
    auto& c = *Traz("PreChefes/PreChefe-2", 4.0f).GetComponent<PreChefe2>();
    Frame();
    // No lane lies at 99, so the first draw cannot be mistaken for a repeat.
    float anterior = 99.0f;
    std::set<float> vistos;
    for (int i = 0; i < 300; ++i) {
        c.Move();
        const float x = c.posicaoFinal.x;
        vistos.insert(x);
        EXPECT_NE(x, anterior);
        anterior = x;
        // Pretends the drive to the drawn lane is over. The next draw then has to avoid this lane,
        // as it would in a real fight.
        c.posicaoAtual = c.posicaoFinal;
    }
    EXPECT_EQ(vistos, (std::set<float>{-2.0f, 0.0f, 2.0f}));
    // Swaps a lane index for another one: 2 becomes 4, while 3 and 4 become 2. The result never
    // equals the argument and stays within the middle lanes.
    EXPECT_EQ(PreChefe2::TrocaMeioPreChefe2(2), 4);
    EXPECT_EQ(PreChefe2::TrocaMeioPreChefe2(3), 2);
    EXPECT_EQ(PreChefe2::TrocaMeioPreChefe2(4), 2);
}

// The beam burns from 2 s to 4 s, rests until 7 s and starts again, a cycle of 5 s. The charging
// effect comes on half a second early, at 1.5 s and 6.5 s, and stays on while the beam burns.
TEST_F(LadderBossesTest, SecondPreBossBeamBurns2SecondsRests3AndChargesForTheLastHalfSecond) {
    Corrida(4);
    auto& c = *Traz("PreChefes/PreChefe-2", 4.0f).GetComponent<PreChefe2>();
    Frame();  // first frame: the cycle starts
    struct Amostra {
        double t;
        bool laser, carga;
    };
    // The bombs leave after 1 s for the shots container, where they roll down the road.
    auto* pai = c.transBombaPai.get();
    ASSERT_NE(pai, nullptr);
    Segundos(1.05);
    EXPECT_TRUE(pai->gameObject().activeSelf());
    // Away from the boss, the bombs no longer follow its lane changes; no longer kinematic, they
    // are moved by physics.
    EXPECT_EQ(pai->parent(), Obj().tirosContainer.get());
    EXPECT_FALSE(c.rigidBomba->isKinematic());
    double agora = 1.05;
    for (Amostra a : {Amostra{1.4, false, false}, Amostra{1.6, false, true}, Amostra{2.1, true, true},
                      Amostra{3.9, true, true}, Amostra{4.1, false, false}, Amostra{6.4, false, false},
                      Amostra{6.6, false, true}, Amostra{7.1, true, true}}) {
        // Sample times count from the start of the cycle, so only the difference is played: 1.4 -
        // 1.05 = 0.35 s for the first. The samples lie 0.1 s from a switch, which leaves room for
        // frame rounding.
        Segundos(a.t - agora);
        agora = a.t;
        SCOPED_TRACE(a.t);
        EXPECT_EQ(c.laser->activeSelf(), a.laser);
        EXPECT_EQ(c.carregando->activeSelf(), a.carga);
    }
    // The first bomb spent puts the pair back; it drops again 2 s later.
    c.CancelInvoke("SoltaBomba");
    // The drop already scheduled was cancelled just above, so the one seen 2.05 s later can only
    // come from DestroiBomba.
    c.DestroiBomba();
    EXPECT_FALSE(pai->gameObject().activeSelf());
    EXPECT_TRUE(c.rigidBomba->isKinematic());
    EXPECT_FLOAT_EQ(c.transBomba->localPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(c.transBomba2->localPosition().x, -4.0f);
    Segundos(2.05);
    EXPECT_TRUE(pai->gameObject().activeSelf());
    EXPECT_FALSE(c.rigidBomba->isKinematic());
    c.Destruido();
    // The bombs return to the boss at its death, so they do not stay behind in the shots
    // container.
    EXPECT_EQ(pai->parent(), &c.transform());
    EXPECT_FALSE(c.IsInvoking());
}

TEST_F(LadderBossesTest, ThirdPreBossStopsThePlayersFireWearsDownAndCallsTheFinishingBridge) {
    Corrida(4);
    auto& go = Traz("PreChefes/PreChefe-3", 3.9f);
    auto& c = *go.GetComponent<PreChefe3>();
    // The player's fire stops as soon as the boss wakes, before any frame has run.
    EXPECT_FALSE(MoveCarro::Instance->atira);
    auto& corpo = *go.GetComponent<CarroInimigo>();
    Frame();
    EXPECT_TRUE(Ini().IsInvoking("CriaBarreiraPreChefe"));
    // No barriers or road bridges of the schedules: a bridge that reached it would crush it early.
    Ini().CancelInvoke();
    corpo.vida = corpo.vidaInicial = 100;
    // The ticks of "Dano" only hurt a boss that is on screen, so it is marked visible by hand.
    corpo.visivel = true;
    // Arrived at once (below z 4): "Dano" from 1 s every 1 s takes 5 of 100.
    Segundos(18.5);
    // Eighteen ticks, at 1 s to 18 s, have taken 18 x 5 = 90.
    EXPECT_EQ(corpo.vida, 10);
    EXPECT_TRUE(c.IsInvoking("Dano"));
    EXPECT_FALSE(Ini().temPonte);
    Segundos(1.0);
    // The nineteenth tick leaves 5, and there the wear stops: the last blow belongs to the bridge,
    // which is called at this point and not before.
    EXPECT_EQ(corpo.vida, 5);
    EXPECT_TRUE(Ini().temPonte);  // the finishing bridge is on its way
    EXPECT_FALSE(c.IsInvoking());
    // The bridge crushes it; the player fires again.
    auto& ponte = engine::GameObject::Create("Ponte");
    ponte.setTag("Ponte");
    auto& col = ponte.AddComponent<engine::BoxCollider>();
    // The collider is passed straight to the handler, so the crush needs neither a moving bridge
    // nor a physics step.
    c.OnTriggerEnter(col);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(MoveCarro::Instance->atira);
    EXPECT_FALSE(Ini().IsInvoking("CriaBarreiraPreChefe"));
    EXPECT_TRUE(Gp().matouPreChefe);
}

TEST_F(LadderBossesTest, ThirdPreBossOffScreenTakesNothingFromItsTicks) {
    Corrida(4);
    auto& go = Traz("PreChefes/PreChefe-3", 3.9f);
    auto& corpo = *go.GetComponent<CarroInimigo>();
    Frame();
    corpo.vida = corpo.vidaInicial = 100;
    corpo.visivel = false;
    // Time for five ticks, which would have taken 25 from a visible boss.
    Segundos(5.5);
    EXPECT_EQ(corpo.vida, 100);
}

TEST_F(LadderBossesTest, WithABridgeUpPreBossesAndSubBossesStayWithinTheMiddleThreeLanes) {
    Corrida(4);
    // Raised before the bosses appear, so they find the bridge up from their first frame.
    Ini().temPontePista = true;
    auto& p1 = *Traz("PreChefes/PreChefe-1", 4.0f).GetComponent<PreChefe>();
    auto& p3 = *Traz("PreChefes/PreChefe-3", 3.9f).GetComponent<PreChefe3>();
    auto& s = *Traz("SubChefes/SubChefe-4", 4.0f).GetComponent<SubChefe>();
    Frame();
    // All three share the base PadraoChefe, so one loop can drive them. Each draw must fall
    // between -2 and 2 and differ from the last.
    for (PadraoChefe* c :
         {static_cast<PadraoChefe*>(&p1), static_cast<PadraoChefe*>(&p3), static_cast<PadraoChefe*>(&s)}) {
        engine::Vector3 anterior{99.0f, 0.0f, 0.0f};
        for (int i = 0; i < 100; ++i) {
            c->Move();
            EXPECT_GE(c->posicaoFinal.x, -2.0f);
            EXPECT_LE(c->posicaoFinal.x, 2.0f);
            EXPECT_NE(c->posicaoFinal.x, anterior.x);
            anterior = c->posicaoFinal;
            c->posicaoAtual = c->posicaoFinal;
        }
    }
}

// The beam comes on at 2 s, goes off at 4 s and burns again by 6.1 s (1.6 + 0.5 + 2 + 2), so its
// rest is shorter than the second pre-boss's 3 s.
TEST_F(LadderBossesTest, FinalSubBossBeamCycleAndASingleMissileBarrage) {
    Corrida(17);  // sub-boss 11: the second of its gang, the heavy kind
    auto& go = Traz("SubChefes/SubChefe-12", 4.0f);
    auto* f = go.GetComponent<SubChefeFinal>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(go.GetComponent<CarroInimigo>()->subChefeFinal.get(), f);
    Segundos(1.6);
    EXPECT_TRUE(f->carregando->activeSelf());
    EXPECT_FALSE(f->laser->activeSelf());
    Segundos(0.5);
    EXPECT_TRUE(f->laser->activeSelf());
    Segundos(2.0);
    EXPECT_FALSE(f->laser->activeSelf());
    Segundos(2.0);
    EXPECT_TRUE(f->laser->activeSelf());
    for (int i = 0; i < 3; ++i)
        f->Misseis();
    EXPECT_TRUE(Ini().IsInvoking("CriaMissilTeleguiadoPreChefe"));
    // A second timer is added by hand so that Cancela has more than the missiles to clear;
    // afterwards nothing may be left on ControlaInimigos.
    Ini().InvokeRepeating("CriaBarreiraPreChefe", 1.0f, 1.7f);
    f->Cancela();
    EXPECT_FALSE(Ini().IsInvoking());
    // Without the sub-boss in the run, its first-stage sibling carries no beam.
    EXPECT_EQ(Traz("SubChefes/SubChefe-11", 4.0f).GetComponent<SubChefeFinal>(), nullptr);
}

TEST_F(LadderBossesTest, TrainingSubBossesMoveTheTutorialOnAndClearTheStage) {
    Corrida(1, 61);
    auto& a = *ControlaAchievsGUI::Instance;
    // Achievement 40 sits in the first and the last slot, with a target of 10 in each, so neither
    // is full and the test can tell which one is credited.
    a.achievsSorteados = {40, 5, 40};
    a.achievsRecolhidos = {0, 0, 0};
    a.totalAchievs.assign(60, 10);
    auto& um = *Traz("SubChefes/SubChefe-1", 4.0f).GetComponent<SubChefe>();
    EXPECT_TRUE(um.tutorial1);
    Frame();
    const auto antes = engine::DateTime::Now();
    um.Destruido();
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 70);
    const auto missao = Save().Load<engine::DateTime>("tempoNovaMissao", engine::DateTime{});
    // The mission clock is set 24 hours back, not to the present. The tolerance of 0.01 hours is
    // 36 seconds.
    EXPECT_NEAR((antes - missao).TotalHours(), 24.0, 0.01);
    // The last slot holding achievement 40 counts one.
    EXPECT_EQ(a.achievsRecolhidos, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(engine::Time::timeScale(), 0.4f);
    EXPECT_FALSE(um.IsInvoking());

    engine::Time::setTimeScale(1.0f);
    // With the achievements screen gone, the second sub-boss must still finish its defeat and save
    // step 80.
    engine::GameObject::DestroyImmediate(a.gameObject());
    auto& dois = *Traz("SubChefes/SubChefe-2", 4.0f).GetComponent<SubChefe>();
    EXPECT_TRUE(dois.tutorial2);
    Frame();
    dois.Destruido();
    EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), 80);
}

// A replay of the first stages after the training: the saved step and the mission clock stay as they are.
TEST_F(LadderBossesTest, ATrainingSubBossNeverMovesTheTutorialBack) {
    struct Caso {
        const char* modelo;
        int32_t passo;
    };
    Corrida(1);
    for (const Caso c : {Caso{"SubChefes/SubChefe-1", 100}, Caso{"SubChefes/SubChefe-1", 75},
                         Caso{"SubChefes/SubChefe-2", 100}, Caso{"SubChefes/SubChefe-2", 90}}) {
        Save().Save<int32_t>("tutorial", c.passo);
        // Five hours ahead is a time the defeat would not write itself, so any overwrite of the
        // clock shows.
        const auto missao = engine::DateTime::Now().AddHours(5);
        Save().Save("tempoNovaMissao", missao);
        auto& chefe = *Traz(c.modelo, 4.0f).GetComponent<SubChefe>();
        Frame();
        chefe.Destruido();
        EXPECT_EQ(Save().Load<int32_t>("tutorial", 0), c.passo) << c.modelo << " " << c.passo;
        EXPECT_EQ(Save().Load<engine::DateTime>("tempoNovaMissao", engine::DateTime{}), missao) << c.modelo;
        engine::Time::setTimeScale(1.0f);
        engine::GameObject::DestroyImmediate(chefe.gameObject());
    }
}

TEST_F(LadderBossesTest, BridgeLookAlikeDrivesTwoTimesInThreeButNeverInThePostGame) {
    Corrida(4);
    auto& go = engine::GameObject::Create("Ponte");
    // Created inactive, so the component is in place before the first activation. Each activation
    // draws anew whether the look-alike drives.
    auto& sosia = engine::GameObject::Create("Sosia", false, &go.transform());
    auto& m = sosia.AddComponent<MoveSubChefesPonte>();
    int anda = 0;
    for (int i = 0; i < 300; ++i) {
        sosia.SetActive(true);
        anda += m.move ? 1 : 0;
        sosia.SetActive(false);
    }
    // Two in three of 300 is 200; the wide limits keep chance from failing the test.
    EXPECT_GT(anda, 160);
    EXPECT_LT(anda, 230);
    sosia.SetActive(true);
    // Moved off its place on purpose: the next activation has to put it back at zero.
    sosia.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    sosia.SetActive(false);
    Save().Save("fim", true);
    for (int i = 0; i < 50; ++i) {
        sosia.SetActive(true);
        EXPECT_FALSE(m.move);
        EXPECT_EQ(sosia.transform().localPosition(), engine::Vector3::zero);
        sosia.SetActive(false);
    }
}

// With two photos, index 2 is just past the end and -1 just before the start. Both must leave the
// photo and its index untouched.
TEST_F(LadderBossesTest, RivalPhotoPastTheListLeavesThePhotoAsItWas) {
    auto& go = engine::GameObject::Create("Rival");
    auto& r = go.AddComponent<Rival>();
    r.fotos = {"rival1", "rival2"};
    r.Foto(1);
    EXPECT_EQ(r.fotoAtual, "rival2");
    r.Foto(2);
    r.Foto(-1);
    EXPECT_EQ(r.fotoAtual, "rival2");
    EXPECT_EQ(r.qualFotoAtual, 1);
}

TEST_F(LadderBossesTest, PlacedRivalsShowTheirDriverAndShareOnePaintJobARun) {
    Corrida(5);
    auto* a = Obj().CriaRival({-2.0f, 0.0f, 60.0f}, 0, 17);
    auto* b = Obj().CriaRival({2.0f, 0.0f, 60.0f}, 1, 500);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto& ra = *a->GetComponent<Rival>();
    auto& rb = *b->GetComponent<Rival>();
    // Photo names count from one, so index 17 is "rival18".
    EXPECT_EQ(ra.fotoAtual, "rival18");
    EXPECT_EQ(ra.foto->sprite(), "rival18");
    EXPECT_EQ(rb.qualFotoAtual, -1);  // past the photos: left as it was
    // Rules out that the two paint jobs match only because both are empty.
    EXPECT_FALSE(ra.pinturaAtual.empty());
    EXPECT_EQ(ra.pinturaAtual, rb.pinturaAtual);
}

}  // namespace
