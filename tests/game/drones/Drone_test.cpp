/*
 * Checks how the car's drones appear, stay, follow, heal, shield, shoot and hurt enemies during a
 * simulated stage run. Levels are written to the save first and the run is started afterwards,
 * which builds two pooled copies for each owned kind in order of kind. Tests then start a copy by
 * its pool index, step time with Frames or Segundos, and read the results from the run's object
 * controller, the car, the player's life and the enemies. Pure formulas for damage, freeze time
 * and healing are tested on their own, and the numbers they give return in the later tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "game/bonus/BonusFixture.h"
#include "game/car/ControleCarro.h"
#include "game/car/MoveCarro.h"
#include "game/drones/Drone.h"
#include "game/drones/TiroDrone.h"
#include "game/drones/TiroDrone8.h"
#include "game/drones/TiroDroneEstatico.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/Rebote.h"

namespace {

class DroneTest : public BonusRunTest {
  protected:
    // A stage run owning the given drone kinds at one level.
    void Com(std::initializer_list<int> tipos, int nivel = 1) {
        // The levels must be in the save before Corrida, because the run takes its drone levels
        // from there when it is built. Kinds not named here keep whatever the test saved earlier,
        // so a test can mix several levels by saving some itself.
        for (int t : tipos)
            Save().Save<int32_t>("nivelDrone" + std::to_string(t), nivel);
        Corrida();
    }
    // The index is a place in the pool, not a drone kind. With kinds 1 and 2 owned, places 0 and 1
    // hold kind 1 and places 2 and 3 hold kind 2.
    Drone* DaPool(size_t i) { return Obj().drones.at(i)->GetComponent<Drone>(); }
    MoveCarro& Carro() { return *MoveCarro::Instance; }
    // The car is marked as seen because hits on an unseen enemy are ignored, and no camera draws
    // it for the test.
    CarroInimigo& Inimigo(const engine::Vector3& p) {
        auto* go = Obj().CriaInimigoDoTipo(0, p);
        EXPECT_TRUE(go);
        auto* c = go->GetComponent<CarroInimigo>();
        c->visivel = true;  // as if a camera had drawn it
        return *c;
    }
};

TEST_F(DroneTest, EffectNumbersAtLevelsZeroAndTen) {
    // Shots of drones 1, 2, 3 and 6: base 10 plus the car's fire-power share of (10 + 2 × level).
    struct Tiro {
        int fator, nivel, dano;
    };
    // The bonus is whole-number arithmetic: factor 50 at level 3 gives 50 × 16 / 100 = 8, so 18 in
    // total, while factor 33 at level 10 gives 33 × 30 / 100 = 9.9, which is cut to 9 and makes
    // 19.
    for (Tiro t : {Tiro{50, 3, 18}, Tiro{0, 10, 10}, Tiro{100, 0, 20}, Tiro{100, 10, 40}, Tiro{33, 10, 19}})
        EXPECT_EQ(TiroDrone::DanoFinal(10, t.fator, t.nivel), t.dano) << t.fator << " " << t.nivel;
    // Freezing lasts one second at level 0 and two at level 10; the freezing shot test below waits
    // around these two limits.
    EXPECT_FLOAT_EQ(TiroDrone::TempoFreeze(0), 1.0f);
    EXPECT_FLOAT_EQ(TiroDrone::TempoFreeze(10), 2.0f);
    // Drone 4: 5 % of the full life a tick, halves to even.
    EXPECT_EQ(Drone::ValorCura(150.0f), 8);
    // 5 % of 170 is 8.5 and goes down to 8, while 7.5 above went up to 8. Rounding halves upward
    // would give 9 here.
    EXPECT_EQ(Drone::ValorCura(170.0f), 8);
    EXPECT_EQ(Drone::ValorCura(300.0f), 15);
    // Drone 8: 1/15 of the full life at level 0, 1/10 at level 10.
    EXPECT_EQ(TiroDrone8::ValorCura(150.0f, 0), 10);
    EXPECT_EQ(TiroDrone8::ValorCura(150.0f, 10), 15);
    // 100 / 15 is 6.67, so this heal is rounded to the nearest whole number rather than cut.
    EXPECT_EQ(TiroDrone8::ValorCura(100.0f, 0), 7);
}

TEST_F(DroneTest, SavedDroneLevelsOutsideZeroToTenAreClampedAndLogged) {
    // The sink has to be in place before the run is built, since the warnings are written while
    // the saved levels are read.
    auto capture = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(capture);
    // Level 30 made drone 8's heal divide by zero; -4 made drone 4's stay negative.
    Save().Save<int32_t>("nivelDrone8", 30);
    Save().Save<int32_t>("nivelDrone4", -4);
    // Com writes only the level of drone 1, so the two bad values saved above reach the run
    // unchanged.
    Com({1}, 10);
    ASSERT_EQ(Obj().niveisDrones.size(), 9u);
    // Levels are indexed by kind minus one: drone 8 is at place 7 and drone 4 at place 3.
    EXPECT_EQ(Obj().niveisDrones[7], ControlaObjetos::kNivelMaximoDrone);
    EXPECT_EQ(Obj().niveisDrones[3], 0);
    EXPECT_EQ(Obj().niveisDrones[0], 10);
    // Stay times have two entries for each kind, so drone 4 begins at (4 - 1) × 2 = 6.
    EXPECT_FLOAT_EQ(Obj().tempoDrones[6], 4.0f);  // drone 4 at level 0
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "nivelDrone8 30 COM PROBLEMA"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "nivelDrone4 -4 COM PROBLEMA"));
    // Past the top level the heal stays that of level 10.
    EXPECT_EQ(TiroDrone8::ValorCura(150.0f, 30), TiroDrone8::ValorCura(150.0f, 10));
    // The formula limits the level itself as well, so a caller passing a raw value below zero gets
    // the level 0 heal.
    EXPECT_EQ(TiroDrone8::ValorCura(150.0f, -5), TiroDrone8::ValorCura(150.0f, 0));
}

TEST_F(DroneTest, AtMostTwoDronesOneASideUntilTheirStayEnds) {
    Com({1, 2});
    ASSERT_EQ(Obj().drones.size(), 4u);
    // Four copies are available but there are only two sides, so the third call finds both taken
    // and must add nothing.
    for (int i = 0; i < 3; ++i)
        Obj().CriaDrone();
    int ativos = 0;
    for (size_t i = 0; i < 4; ++i)
        ativos += Obj().drones.at(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(ativos, 2);
    ASSERT_TRUE(Obj().droneEsq && Obj().droneDir);
    EXPECT_NE(Obj().droneEsqObj.get(), Obj().droneDirObj.get());
    EXPECT_TRUE(Obj().droneEsqObj->activeSelf());
    // The car keeps the kind flying on each side, and it has to agree with the copy that holds the
    // side. Zero stands for an empty side, as checked after the stay ends.
    EXPECT_EQ(Carro().qualDroneEsq, Obj().droneEsqObj->GetComponent<Drone>()->qualDrone);
    EXPECT_EQ(Carro().qualDroneDir, Obj().droneDirObj->GetComponent<Drone>()->qualDrone);
    // Kinds 1 and 2 stay 7.3 s; then the places free and a new drone may come.
    Segundos(7.0);
    EXPECT_TRUE(Obj().droneEsq && Obj().droneDir);
    // This brings the total to 7.5 s, just past the 7.3 s stay, so both sides must be free again
    // and the copies back in the pool.
    Segundos(0.5);
    EXPECT_FALSE(Obj().droneEsq || Obj().droneDir);
    EXPECT_EQ(Carro().qualDroneEsq, 0);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(Obj().drones.at(i)->activeSelf());
    Obj().CriaDrone();
    EXPECT_TRUE(Obj().droneEsq || Obj().droneDir);
}

TEST_F(DroneTest, StayTimesAreReadByPoolPlace) {
    // Drones 4 and 9 only: four copies, whose stay times are the first four entries, those of kinds 1 and 2.
    Save().Save<int32_t>("nivelDrone4", 2);
    Save().Save<int32_t>("nivelDrone9", 3);
    Corrida();
    ASSERT_EQ(Obj().drones.size(), 4u);
    // Place 3 is the second copy of drone 9, yet its stay comes from the fourth stay entry, which
    // belongs to drone 2. That is why it has left within 7.5 s.
    Obj().IniciaDrone(3, true);
    Segundos(7.5);
    EXPECT_FALSE(Obj().droneDir);
    EXPECT_FALSE(Obj().drones.at(3)->activeSelf());
}

TEST_F(DroneTest, FollowsItsSlotAtFullSpeedInSlowMotion) {
    Com({2});
    auto* rig = ControleCarro::Instance.get();
    ASSERT_TRUE(rig);
    auto& slot = engine::GameObject::Create("Slot");
    slot.transform().setPosition({3.0f, 1.0f, -5.0f});
    auto* d = DaPool(0);
    d->gameObject().SetActive(true);
    // Activation puts the drone straight on its slot; from then on it moves toward the slot frame
    // by frame.
    d->Ativa(&slot.transform());
    EXPECT_EQ(d->transform().position(), slot.transform().position());
    // The drone is lifted one unit above its slot so that the last check can tell its own height
    // from the slot's height of 1.
    d->transform().setPosition({3.0f, 2.0f, -5.0f});
    // The follow speed is checked as a range, so the test holds for whatever value between 23 and
    // 29 this copy has.
    EXPECT_GE(d->tempo, 23.0f);
    EXPECT_LE(d->tempo, 29.0f);
    // At a fifth of normal speed, a follower working in scaled time would have a fifth of the time
    // to reach the slot and would still be on its way after these frames.
    engine::Time::setTimeScale(0.2f);
    slot.transform().setPosition({-3.0f, 1.0f, 0.0f});
    Frames(30);
    // The time scale is global, so it is put back to 1 before anything else runs.
    engine::Time::setTimeScale(1.0f);
    auto p = d->transform().position();
    EXPECT_NEAR(p.x, -3.0f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);  // keeps its own height
}

TEST_F(DroneTest, HealDronesHealAtOnceThenEverySecondAndShareTheirAura) {
    Com({4});
    // A full life of 150 makes each tick 8 points, and starting at 100 leaves room for the ticks
    // below without reaching the full life.
    Vu().vida = 150.0f;
    Vu().vidaAtual = 100.0f;
    Obj().IniciaDrone(0, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, 108.0f);
    EXPECT_TRUE(Carro().auraVida);
    Segundos(1.0);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, 116.0f);
    Obj().IniciaDrone(1, false);
    Frames(1);
    EXPECT_EQ(Carro().qtdDroneCura, 2);
    // Read after the second drone's immediate heal, so the next second contains just one tick from
    // each drone: 2 × 8 = 16.
    float antes = Vu().vidaAtual;
    Segundos(1.0);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, antes + 16.0f);  // two ticks a second
    // Switching a copy off must lower the car's count of healing drones by one. The aura is shared
    // and goes out only when the count reaches zero, so one drone leaving does not darken the
    // other's.
    Obj().drones.at(0)->SetActive(false);
    EXPECT_EQ(Carro().qtdDroneCura, 1);
    EXPECT_TRUE(Carro().auraVida);
    Obj().drones.at(1)->SetActive(false);
    EXPECT_FALSE(Carro().auraVida);
    antes = Vu().vidaAtual;
    Segundos(2.0);
    EXPECT_FLOAT_EQ(Vu().vidaAtual, antes);
}

TEST_F(DroneTest, ShieldStaysUpWhileAShieldDroneFliesAndComesBackWithIt) {
    Com({7});
    auto* rig = ControleCarro::Instance.get();
    Obj().IniciaDrone(0, true);
    Obj().IniciaDrone(1, false);
    Frames(1);
    EXPECT_TRUE(Vu().droneEscudo);
    EXPECT_EQ(Carro().qtdDroneEscudo, 2);
    EXPECT_TRUE(Carro().auraEscudo);
    // The visible aura belongs to the car rig, which a run may lack; the flags on the car and the
    // player are checked either way.
    if (rig && rig->auraDrone7) {
        EXPECT_TRUE(rig->auraDrone7->activeSelf());
    }
    Obj().drones.at(0)->SetActive(false);
    // The shield is held by a count, not by one drone, so it stays while the second copy flies.
    EXPECT_TRUE(Vu().droneEscudo);
    Obj().drones.at(1)->SetActive(false);
    EXPECT_FALSE(Vu().droneEscudo);
    EXPECT_FALSE(Carro().auraEscudo);
    if (rig && rig->auraDrone7) {
        EXPECT_FALSE(rig->auraDrone7->activeSelf());
    }
    // The same copy later in the run raises it again.
    Obj().drones.at(0)->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Vu().droneEscudo);
}

TEST_F(DroneTest, ShootersFireOnTheirPeriods) {
    Com({1, 2});
    auto* d1 = DaPool(0);
    auto* d2 = DaPool(2);
    ASSERT_EQ(d1->qualDrone, 1);
    ASSERT_EQ(d2->qualDrone, 2);
    // Counts the shots that are still active in a pool, skipping empty places. The totals match
    // the number of volleys only while earlier shots have not yet returned to the pool.
    auto conta = [](PoolDeObjetos& p) {
        int n = 0;
        for (const auto& c : p.copias())
            n += c && c->activeSelf() ? 1 : 0;
        return n;
    };
    Obj().IniciaDrone(0, true);
    Obj().IniciaDrone(2, false);
    Segundos(1.1);  // the first volley after 1 s
    EXPECT_EQ(conta(Obj().tirosDrone1), 1);
    EXPECT_EQ(conta(Obj().tirosDrone2), 1);
    Segundos(1.5);  // 2.6 s: drone 1 again at 2.5 s, drone 2 not before 3.2 s
    EXPECT_EQ(conta(Obj().tirosDrone1), 2);
    EXPECT_EQ(conta(Obj().tirosDrone2), 1);
}

TEST_F(DroneTest, ShotsHurtByTheirLevelAndLeaveTheirHitEffectOnTheCar) {
    Com({1}, 10);
    // With factor 50 and level 10 the bonus is 50 × 30 / 100 = 15, on top of the base 10.
    ControleFases::Instance->fatorPoderTiroAtual = 50;
    auto& inimigo = Inimigo({0.0f, 0.0f, 30.0f});
    Frames(1);  // its own first frame sets its life
    inimigo.vida = 1000;
    // The shot is created on the enemy itself, so one frame is enough for the two to meet.
    auto* tiro = Obj().CriaTiroDrone1(inimigo.transform().position());
    ASSERT_TRUE(tiro);
    Frames(1);
    EXPECT_EQ(inimigo.vida, 1000 - 25);  // 10 + 50 × (10 + 20) / 100
    auto* efeito = Obj().explosoesDrone1.at(0);
    ASSERT_TRUE(efeito);
    EXPECT_TRUE(efeito->activeSelf());
    // The effect becomes a child of the car it hit and so travels with it; the car must not be
    // frozen, which is left to drone 3.
    EXPECT_EQ(efeito->transform().parent(), &inimigo.transform());
    EXPECT_FALSE(inimigo.freeze);
    // The volley of drone 1 kicks its muzzle and its gun.
    auto* d = DaPool(0);
    Obj().IniciaDrone(0, true);
    Frames(1);
    // Called directly instead of waiting for the first volley. RetornaDisparo must then be
    // pending, since it is still to run after the shot.
    d->Atira();
    ASSERT_TRUE(d->rebote);
    EXPECT_TRUE(d->rebote->rebotar);
    EXPECT_FLOAT_EQ(d->rebote->maxRecoil_x, -85.0f);
    EXPECT_TRUE(d->IsInvoking("RetornaDisparo"));
}

TEST_F(DroneTest, FreezingShotSticksShrinksAndFreezesForItsLevel) {
    for (int nivel : {0, 10}) {
        SCOPED_TRACE(nivel);
        // A kind saved at level 0 is not owned and gets no copies, so the run is built at level 1
        // and the level in memory is set to 0 afterwards.
        Com({3}, nivel == 0 ? 1 : 10);
        Obj().niveisDrones[2] = nivel;
        auto& inimigo = Inimigo({0.0f, 0.0f, 30.0f});
        auto* tiro = Obj().CriaTiroDrone3(inimigo.transform().position());
        ASSERT_TRUE(tiro);
        Frames(1);
        EXPECT_TRUE(inimigo.freeze);
        EXPECT_EQ(tiro->transform().parent(), &inimigo.transform());
        Segundos(0.3);
        EXPECT_FALSE(tiro->activeSelf());
        // The shot was a child of the car, so it must go back to the shots' container before it
        // can be used again; otherwise it would stay tied to that car.
        EXPECT_EQ(tiro->transform().parent(), Obj().tirosContainer.get());
        // Together with the 0.3 s above this makes 0.9 s at level 0 and 1.9 s at level 10, just
        // short of the freeze times of 1 and 2 s. The next 0.2 s goes past them.
        Segundos(0.6 + 0.1 * nivel);
        EXPECT_TRUE(inimigo.freeze);
        Segundos(0.2);
        EXPECT_FALSE(inimigo.freeze);
        // Rebuilds the whole run for the next level. The last SetUp is matched by the TearDown
        // that the test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(DroneTest, DamageAreaHitsOnceEverySixtyStaysSharedByAllInside) {
    Com({5}, 10);
    // The search includes inactive objects, because the drone has not been started yet.
    auto* area = Obj().drones.at(0)->GetComponentInChildren<TiroDroneEstatico>(true);
    ASSERT_TRUE(area);
    Obj().IniciaDrone(0, true);  // its level is read from the save when it first flies
    Frames(1);
    EXPECT_EQ(area->nivel, 10);
    auto& a = Inimigo({-4.0f, 0.0f, 60.0f});
    auto& b = Inimigo({4.0f, 0.0f, 60.0f});
    a.vida = b.vida = 100000;
    auto* fases = ControleFases::Instance.get();
    fases->fatorPoderTiroAtual = 2;
    auto& colA = *a.GetComponent<engine::Collider>();
    auto& colB = *b.GetComponent<engine::Collider>();
    // No frame runs after the enemies are created, so the stays counted are exactly these calls,
    // alternating between the two cars through one shared counter.
    for (int i = 0; i < 120; ++i) {
        area->OnTriggerStay(colA);
        area->OnTriggerStay(colB);
    }
    // 240 stays: hits on stays 0, 60, 120, 180, all on the first car in turn; 1 × 10 × 2 each.
    EXPECT_EQ(a.vida + b.vida, 200000 - 4 * 20);
    // Level 0 or a factor of 0 deal nothing.
    area->nivel = 0;
    // Puts the counter back to where a stay deals damage, so the missing hit comes from the level
    // and not from waiting.
    area->intervalo = 0;
    area->OnTriggerStay(colA);
    EXPECT_EQ(a.vida + b.vida, 200000 - 80);
}

TEST_F(DroneTest, PulseFieldHurtsAndHealsOnEveryPulse) {
    Save().Save<int32_t>("nivelDrone8", 10);
    Com({8}, 10);
    auto* campo = Obj().drones.at(0)->GetComponentInChildren<TiroDrone8>(true);
    ASSERT_TRUE(campo);
    Obj().IniciaDrone(0, true);
    Frames(1);
    EXPECT_EQ(campo->nivel, 10);
    ASSERT_TRUE(campo->col);
    EXPECT_TRUE(campo->col->enabled());
    // The field pulses by switching its collider: off by 0.85 s and on again half a second later.
    Segundos(0.85);
    EXPECT_FALSE(campo->col->enabled());
    Segundos(0.5);
    EXPECT_TRUE(campo->col->enabled());
    auto& inimigo = Inimigo({0.0f, 0.0f, 60.0f});
    inimigo.vida = 1000;
    ControleFases::Instance->fatorPoderTiroAtual = 50;
    Vu().vida = 150.0f;
    Vu().vidaAtual = 100.0f;
    // One contact does both things: it heals 150 / 10 = 15 points and takes 10 + 50 × 30 / 100 =
    // 25 from the enemy.
    campo->OnTriggerEnter(*inimigo.GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(Vu().vidaAtual, 115.0f);
    EXPECT_EQ(inimigo.vida, 1000 - TiroDrone::DanoFinal(10, 50, 10));
}

TEST_F(DroneTest, EveryKindActsWhileItFlies) {
    for (int tipo = 1; tipo <= 9; ++tipo) {
        SCOPED_TRACE(tipo);
        Com({tipo}, 10);
        Toca();
        ControleFases::Instance->fatorPoderTiroAtual = 50;
        // Half life leaves room for healing to show; at full life the comparisons for drones 4 and
        // 8 could not see a gain.
        Vu().vidaAtual = Vu().vida * 0.5f;
        float vida0 = Vu().vidaAtual;
        Obj().IniciaDrone(0, true);
        Frames(1);
        auto* drone = Obj().drones.at(0);
        ASSERT_TRUE(drone->activeSelf());
        auto p = drone->transform().position();
        // A car parked in the drone's lane, inside its field or area.
        float x = tipo == 8 ? p.x + 1.5f : p.x;  // beside the field's drone, clear of the player's car
        // The distance depends on reach: 5 units ahead for the areas of drones 5 and 9, 1 unit for
        // the field of drone 8, and 12 units for the shooters and the rest.
        auto& inimigo = Inimigo({x, 0.0f, p.z + (tipo == 5 || tipo == 9 ? 5.0f : tipo == 8 ? 1.0f : 12.0f)});
        inimigo.velocidade = inimigo.velocidade2 = inimigo.velocidade3 = 0.0f;
        Frames(1);
        // Set after the enemy's first frame, which would otherwise replace it with the enemy's own
        // life.
        inimigo.vida = 100000;
        // Long enough for the first volley, which comes after 1 s.
        Segundos(1.3);
        bool dano = inimigo.vida < 100000;
        switch (tipo) {
            case 1:
            case 2:
            case 3:
            case 6: {
                auto& pool = tipo == 1   ? Obj().tirosDrone1
                             : tipo == 2 ? Obj().tirosDrone2
                             : tipo == 3 ? Obj().tirosDrone3
                                         : Obj().tirosDrone6;
                bool voou = false;
                for (const auto& c : pool.copias())
                    voou = voou || (c && c->activeInHierarchy());
                // Either sign proves that the drone fired: a shot still active, or an enemy
                // already hurt by one that may have gone back to the pool.
                EXPECT_TRUE(voou || dano);
                break;
            }
            case 4:
                EXPECT_GT(Vu().vidaAtual, vida0);
                break;
            case 7:
                EXPECT_TRUE(Vu().droneEscudo);
                break;
            case 8:
                EXPECT_TRUE(dano);
                EXPECT_GT(Vu().vidaAtual, vida0);
                break;
            default:  // 5 and 9
                EXPECT_TRUE(dano);
                break;
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
