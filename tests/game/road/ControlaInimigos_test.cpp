/*
 * Checks the road spawner's timing and bookkeeping: which repeating draws a mode, stage and
 * tutorial step schedule, when traffic may appear, and what a spawn does to the lane counts, taken
 * spawn points and list of cars on screen. Schedules are read through IsInvoking and the drawn
 * period, while lane rules are driven by calling Gera directly, without waiting for a spawn tick.
 * The lane arrays, qtdCarrosTela and inimigosNaTela describe the same traffic, so a spawn that
 * fails must leave them all unchanged. The last cases repeat the hazard draw many times to see
 * which kinds a stage or tutorial step allows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/car/ControleCarro.h"
#include "game/enemy/CarroInimigo.h"
#include "tests/game/road/RoadFixture.h"

namespace {

// The hazard schedule of the first touch, by tutorial step and stage.
struct CasoTpl {
    int tutorial, stage;
    // When this is false, min and max are not read and stay 0 in the table.
    bool agenda;
    float min, max;
};

class HazardSchedule : public RoadTest, public ::testing::WithParamInterface<CasoTpl> {};

TEST_P(HazardSchedule, FollowsTheTutorialStepAndStage) {
    const auto c = GetParam();
    Normal(c.stage, c.tutorial);
    Toca();
    Frame();
    EXPECT_EQ(Ini().IsInvoking("CriaTpl"), c.agenda);
    if (c.agenda) {
        EXPECT_GE(Ini().periodoTpl, c.min);
        EXPECT_LE(Ini().periodoTpl, c.max);
        // Truncating to int and back changes any fraction: 27.0 stays 27.0, but 27.4 would become
        // 27.0 and fail.
        EXPECT_EQ(Ini().periodoTpl, static_cast<float>(static_cast<int>(Ini().periodoTpl)));  // whole seconds
    }
    // Every mode gets the bridge-street section.
    EXPECT_TRUE(Ini().IsInvoking("CriaPonteRua"));
    EXPECT_GE(Ini().periodoPonteRua, 80.0f);
    EXPECT_LE(Ini().periodoPonteRua, 119.0f);
}

// The stage shifts the range as well as the step: tutorial 60 gives 23 to 32 at stage 1 but 21 to
// 30 at stage 3. A higher step alone does not bring a schedule either, since 50 at stage 1 has one
// and 55 at stage 4 has none.
INSTANTIATE_TEST_SUITE_P(Steps, HazardSchedule,
                         ::testing::Values(CasoTpl{30, 1, false, 0, 0}, CasoTpl{40, 1, true, 25, 34},
                                           CasoTpl{50, 1, true, 24, 33}, CasoTpl{55, 4, false, 0, 0},
                                           CasoTpl{60, 1, true, 23, 32}, CasoTpl{70, 2, true, 22, 31},
                                           CasoTpl{60, 3, true, 21, 30}, CasoTpl{100, 10, true, 7, 9},
                                           CasoTpl{0, 5, false, 0, 0}));

TEST_F(RoadTest, FirstFrameSchedulesBridgesAndStreetsOnlyStreetsInStageRuns) {
    Normal(4);
    // Normal() has already run the first frame, so these schedules exist without a touch.
    EXPECT_TRUE(Ini().IsInvoking("CriaPonte"));
    EXPECT_GE(Ini().periodoPonte, 8.0f);
    EXPECT_LE(Ini().periodoPonte, 19.0f);
    EXPECT_TRUE(Ini().IsInvoking("CriaRua"));
    EXPECT_GE(Ini().periodoRua, 6.0f);
    EXPECT_LE(Ini().periodoRua, 17.0f);
    EXPECT_FALSE(Ini().IsInvoking("CriaTpl"));  // hazards wait for the first touch
}

TEST_F(RoadTest, EventModesHaveNoStreetsAndTwoBridgeSchedules) {
    SaveDeJogador(4);
    Carrega(Tipo::Rush);
    EXPECT_FALSE(Ini().IsInvoking("CriaRua"));
    Toca();
    Frame();
    // The two bridge schedules keep their periods in separate fields with different ranges, 8 to
    // 19 and 6 to 13.
    EXPECT_GE(Ini().periodoPonte, 8.0f);
    EXPECT_LE(Ini().periodoPonte, 19.0f);
    EXPECT_GE(Ini().periodoPonteEventos, 6.0f);
    EXPECT_LE(Ini().periodoPonteEventos, 13.0f);
    EXPECT_FALSE(Ini().IsInvoking("CriaTpl"));  // Rush has traffic but no missiles or barriers
}

TEST_F(RoadTest, DodgeNeverSpawnsTrafficAndDrawsHazardsEveryOneToTwoSeconds) {
    SaveDeJogador(4);
    Carrega(Tipo::Dodge);
    Toca();
    Segundos(8);
    // Traffic is checked by counter, by list and by pool, so a car that was activated but never
    // registered would show up as well.
    EXPECT_EQ(Ini().qtdCarrosTela, 0);
    EXPECT_TRUE(Ini().inimigosNaTela.empty());
    EXPECT_EQ(CarrosAtivos(), 0);
    EXPECT_TRUE(Ini().IsInvoking("CriaTpl"));
    EXPECT_GE(Ini().periodoTpl, 1.0f);
    EXPECT_LE(Ini().periodoTpl, 2.0f);
}

TEST_F(RoadTest, DifficultyStepsReplaceTheHazardScheduleInStageRunsOnly) {
    struct Caso {
        int passo;
        float min, max, t1, t2;
    };
    Normal(4);
    Toca();
    // The period ranges overlap: 6 fits all three steps. The spawn times are what tell the steps
    // apart, for example 0.6 and 0.75 for step 1 against 0.1 and 0.3 for step 3.
    for (Caso c : {Caso{1, 6, 8, 0.6f, 0.75f}, Caso{2, 6, 7, 0.65f, 0.7f}, Caso{3, 5, 7, 0.1f, 0.3f}}) {
        SCOPED_TRACE(c.passo);
        Ini().FatorDificuladade(c.passo);
        EXPECT_TRUE(Ini().IsInvoking("CriaTpl"));
        EXPECT_GE(Ini().periodoTpl, c.min);
        EXPECT_LE(Ini().periodoTpl, c.max);
        EXPECT_FLOAT_EQ(Ini().tempoInimigos1, c.t1);
        EXPECT_FLOAT_EQ(Ini().tempoInimigos2, c.t2);
    }
}

TEST_F(RoadTest, DifficultyOutsideStageRunsChangesNothing) {
    SaveDeJogador(4);
    Carrega(Tipo::Bullet);
    Toca();
    Frame();
    // Step 3 is used because in a stage run it would set 0.1 and 0.3. Step 1 would set the very
    // values expected below and so could not reveal a change.
    Ini().FatorDificuladade(3);
    EXPECT_FALSE(Ini().IsInvoking("CriaTpl"));
    EXPECT_FLOAT_EQ(Ini().tempoInimigos1, 0.6f);
    EXPECT_FLOAT_EQ(Ini().tempoInimigos2, 0.75f);
}

TEST_F(RoadTest, TrafficWaitsForTheFirstTouchAndStopsAtEightCars) {
    Normal(4);
    Segundos(2);
    EXPECT_EQ(CarrosAtivos(), 0);
    Toca();
    // Only the counter is raised and no cars exist, so this shows that the limit goes by
    // qtdCarrosTela and not by the length of the list.
    Ini().qtdCarrosTela = Ini().qtdMaxCarros;
    Segundos(3);
    EXPECT_TRUE(Ini().inimigosNaTela.empty());
    EXPECT_EQ(CarrosAtivos(), 0);
    EXPECT_GT(Ini().carroTempo, 2.5f);  // time runs on, but no spawn tick comes
}

TEST_F(RoadTest, HeldHazardsHoldTraffic) {
    Normal(4);
    Toca();
    Gp().paraEventos = true;
    Segundos(2);
    EXPECT_EQ(CarrosAtivos(), 0);
    // Released before the other flag is set, so the run's hold and the player state's hold are
    // each tested alone.
    Gp().paraEventos = false;
    Vu().paraEventos = true;
    Segundos(2);
    EXPECT_EQ(CarrosAtivos(), 0);
    Vu().paraEventos = false;
    // Cars appearing now prove that the holds, and nothing else in the setup, kept the road empty.
    Segundos(2);
    EXPECT_GT(CarrosAtivos(), 0);
}

TEST_F(RoadTest, LaneRulesAtTheSpawnTick) {
    Normal(4);
    Toca();
    auto& ini = Ini();
    // Gera does nothing while paraTrafego is set, as the end of this test shows, so it has to be
    // clear for the rules before that.
    ini.paraTrafego = false;
    // An empty lane gets a car, which is told its lane.
    ini.Gera(2);
    ASSERT_EQ(ini.inimigosNaTela.size(), 1u);
    EXPECT_EQ(ini.qtdCarrosPista[2], 1);
    EXPECT_EQ(ini.qtdCarrosTela, 1);
    EXPECT_TRUE(ini.posicoesTomadas[2]);
    auto* carro = ini.inimigosNaTela[0].get();
    ASSERT_TRUE(carro);
    ASSERT_TRUE(carro->GetComponent<CarroInimigo>());
    EXPECT_EQ(carro->GetComponent<CarroInimigo>()->pista, 2);
    // The spawn point is taken until the car frees it.
    ini.Gera(2);
    EXPECT_EQ(ini.inimigosNaTela.size(), 1u);
    // Freed but the car ahead has not passed its "GeraSegundo" zone: the point is taken, no car.
    ini.posicoesTomadas[2] = false;
    ini.Gera(2);
    EXPECT_EQ(ini.inimigosNaTela.size(), 1u);
    EXPECT_TRUE(ini.posicoesTomadas[2]);
    // With the flag a following car comes and the flag is spent.
    ini.posicoesTomadas[2] = false;
    ini.geraSegundo[2] = true;
    ini.Gera(2);
    EXPECT_EQ(ini.qtdCarrosPista[2], 2);
    EXPECT_FALSE(ini.geraSegundo[2]);
    // Three cars: never a fourth.
    ini.qtdCarrosPista[2] = 3;
    // The point is freed and the flag raised again, so the count of three is the only thing left
    // that can refuse the car.
    ini.posicoesTomadas[2] = false;
    ini.geraSegundo[2] = true;
    ini.Gera(2);
    EXPECT_EQ(ini.qtdCarrosPista[2], 3);
    EXPECT_TRUE(ini.posicoesTomadas[2]);
    // Still two entries, because the count of 3 was written by hand and no third car was made.
    EXPECT_EQ(ini.inimigosNaTela.size(), 2u);
    // A negative count is mended and the lane treated as empty.
    ini.qtdCarrosPista[1] = -2;
    // The point is marked taken on purpose: an empty lane gets its car regardless, so the count
    // goes from -2 to 0 and then to 1.
    ini.posicoesTomadas[1] = true;
    ini.Gera(1);
    EXPECT_EQ(ini.qtdCarrosPista[1], 1);
    // Out-of-range lanes are ignored.
    ini.Gera(5);
    ini.Gera(-1);
    // The third entry is the car of lane 1; the calls for lanes 5 and -1 added nothing.
    EXPECT_EQ(ini.inimigosNaTela.size(), 3u);
    // Held traffic: nothing, and the point is not taken.
    ini.paraTrafego = true;
    ini.Gera(3);
    EXPECT_FALSE(ini.posicoesTomadas[3]);
    EXPECT_EQ(ini.inimigosNaTela.size(), 3u);
}

TEST_F(RoadTest, BridgeStreetSectionSendsOuterLanesInwards) {
    Normal(4);
    Toca();
    auto& ini = Ini();
    ini.temPontePista = true;
    // Gives lanes 0 and 4 their closed count of 2, which must survive the spawns below because the
    // new cars are counted in lanes 1 and 3.
    ini.BloqueiaLaterais();
    ini.Gera(0);
    ini.Gera(4);
    EXPECT_EQ(ini.qtdCarrosPista[0], 2);
    EXPECT_EQ(ini.qtdCarrosPista[4], 2);
    EXPECT_EQ(ini.qtdCarrosPista[1], 1);
    EXPECT_EQ(ini.qtdCarrosPista[3], 1);
    ASSERT_EQ(ini.inimigosNaTela.size(), 2u);
    // The car must carry the lane it was sent to, not the one asked for, or it would disagree with
    // the lane counts.
    EXPECT_EQ(ini.inimigosNaTela[0]->GetComponent<CarroInimigo>()->pista, 1);
    EXPECT_EQ(ini.inimigosNaTela[1]->GetComponent<CarroInimigo>()->pista, 3);
}

TEST_F(RoadTest, FullPoolsRegisterNoCar) {
    Normal(4);
    Toca();
    // A pool hands out inactive copies, so switching every copy on leaves nothing for Gera to
    // take.
    for (auto& pool : Obj().inimigos)
        for (const auto& c : pool.copias())
            if (c) c->SetActive(true);
    for (auto* pool : {&Obj().inimigosBomba, &Obj().inimigosAmbulancia, &Obj().inimigosXP,
                       &Obj().inimigosMissao, &Obj().inimigosExercito})
        for (const auto& c : pool->copias())
            if (c) c->SetActive(true);
    Ini().Gera(2);
    // A spawn that found no copy must not be counted, or the lane would hold a car that does not
    // exist.
    EXPECT_TRUE(Ini().inimigosNaTela.empty());
    EXPECT_EQ(Ini().qtdCarrosTela, 0);
    EXPECT_EQ(Ini().qtdCarrosPista[2], 0);
}

TEST_F(RoadTest, RivalRequestIsServedOnceAndAnUnknownRivalIsDropped) {
    Normal(4);
    Toca();
    Ini().criaRival = true;
    Ini().qualRival = 1;
    Ini().Gera(2);
    EXPECT_FALSE(Ini().criaRival);
    ASSERT_EQ(Ini().inimigosNaTela.size(), 1u);
    // qualRival is the index into the rival pool, so request 1 yields copy 1.
    EXPECT_EQ(Ini().inimigosNaTela[0].get(), Obj().inimigosRival.at(1));
    Ini().criaRival = true;
    Ini().qualRival = 120;
    Ini().Gera(3);
    // The request is cleared even though it failed, so an unknown rival is not tried again at
    // later spawns.
    EXPECT_FALSE(Ini().criaRival);
    EXPECT_EQ(Ini().inimigosNaTela.size(), 1u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "qualRival 120 COM PROBLEMA"));
}

TEST_F(RoadTest, DestroiClearsAllTrafficAndLogsEntriesWithoutAnEnemy) {
    Normal(4);
    Toca();
    Gp().paraEventos = true;  // no spawn ticks of its own
    for (int p : {0, 2, 4})
        Ini().Gera(p);
    ASSERT_EQ(Ini().inimigosNaTela.size(), 3u);
    // An entry without a CarroInimigo must be logged and removed without stopping the clearing of
    // the real cars.
    auto& estranho = engine::GameObject::Create("SemInimigo");
    Ini().inimigosNaTela.emplace_back(&estranho);
    Ini().Destroi();
    EXPECT_TRUE(Ini().inimigosNaTela.empty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "CONTROLAINIMIGOS: inimigosNaTela[i] NAO EXISTE"));
    // The list is empty at once, while the counters are read after one frame.
    Frame();
    EXPECT_EQ(Ini().qtdCarrosTela, 0);
    for (int p : {0, 2, 4})
        EXPECT_EQ(Ini().qtdCarrosPista[static_cast<size_t>(p)], 0);
}

TEST_F(RoadTest, ExplosionSoundsPlayInTurnAndWrap) {
    Normal(4);
    auto& sons = Ini().audioExplosoes;
    ASSERT_EQ(sons.size(), 4u);
    // Plays are measured as differences from these starting counts, so earlier sounds do not
    // matter.
    std::vector<int> antes;
    for (const auto& a : sons)
        antes.push_back(a->playCount());
    int nuclear = Ini().audioNuclear->playCount();
    Ini().qtdExplosoes = 0;
    // From 0 the five calls play sounds 0, 1, 2, 3 and 0 again. Sound 0 therefore gains two plays,
    // the others one each, and the counter ends at 1.
    for (int i = 0; i < 5; ++i)
        Ini().Audio(false);
    EXPECT_EQ(sons[0]->playCount() - antes[0], 2);
    EXPECT_EQ(sons[1]->playCount() - antes[1], 1);
    EXPECT_EQ(sons[3]->playCount() - antes[3], 1);
    EXPECT_EQ(Ini().qtdExplosoes, 1);
    Ini().Audio(true);
    EXPECT_EQ(Ini().audioNuclear->playCount() - nuclear, 1);
    // Sound 1 is next in turn, and its unchanged count shows that the nuclear sound plays instead
    // of a normal explosion and not along with it.
    EXPECT_EQ(sons[1]->playCount() - antes[1], 1);
    Ini().qtdExplosoes = 99;  // out of range: back to the first
    Ini().Audio(false);
    EXPECT_EQ(sons[0]->playCount() - antes[0], 3);
}

}  // namespace

namespace {

TEST_F(RoadTest, HomingMissilesAreAimedFromTheCarsPlaceOnTheRoad) {
    Normal(4);
    ASSERT_FALSE(Obj().misselTeleguiado.empty()) << "the run builds the homing missile template";
    auto* corpo = ControleCarro::Instance ? ControleCarro::Instance->rigidyExplosao.get() : nullptr;
    ASSERT_TRUE(corpo);
    // The missile takes its x from this body. The value 3 lies inside the road limit of 3.8, so it
    // must arrive unclamped.
    corpo->transform().setPosition({3.0f, 0.0f, -6.0f});
    // Before the first touch only the bosses' unconditional call places one.
    Ini().CriaMissilTeleguiado();
    EXPECT_EQ(Ativos(Obj().misselTeleguiado), 0);
    Ini().CriaMissilTeleguiadoPreChefe();
    ASSERT_EQ(Ativos(Obj().misselTeleguiado), 1);
    EXPECT_FLOAT_EQ(Obj().misselTeleguiado.at(0)->transform().position().x, 3.0f);
}

}  // namespace

namespace {

// What one hazard draw may bring, over many draws with everything released each time.
struct Sorteios {
    // The layouts tally adds barrier layouts and missile layouts together.
    int teleguiados = 0, unicas = 0, layouts = 0;
};

class HazardDrawTest : public RoadTest {
  protected:
    // Runs the draw the given number of times and tallies what is active after each one.
    // Everything is switched off again before the next draw, so no copy is counted twice and no
    // pool runs dry.
    Sorteios Sorteia(int vezes) {
        Sorteios s;
        for (int i = 0; i < vezes; ++i) {
            // Both permissions are raised anew for each draw, so one draw cannot block the next by
            // clearing them.
            Ini().criaMissil = Ini().criaBarreira = true;
            Ini().CriaTpl();
            s.teleguiados += Ativos(Obj().misselTeleguiado);
            // The single barrier may be missing, so the pointer is tested first; the conditional
            // applies to the whole condition and adds 1 or 0.
            s.unicas += Obj().barreiraPreChefeObj && Obj().barreiraPreChefeObj->activeSelf() ? 1 : 0;
            s.layouts += Ativos(Obj().barreiraTemplates) + Ativos(Obj().misselTemplates);
            for (auto* pool : {&Obj().misselTeleguiado, &Obj().barreiraTemplates, &Obj().misselTemplates})
                for (const auto& c : pool->copias())
                    c->SetActive(false);
            if (Obj().barreiraPreChefeObj) Obj().barreiraPreChefeObj->SetActive(false);
        }
        return s;
    }
};

TEST_F(HazardDrawTest, TutorialStepThirtyBringsNothingAndFortyOnlyHomingMissiles) {
    Normal(4, 30);
    Toca();
    auto s = Sorteia(20);
    EXPECT_EQ(s.teleguiados + s.unicas + s.layouts, 0);
    // The step is changed on the running spawner, so CriaTpl must read it at each draw.
    Ini().tutorial = 40;
    s = Sorteia(20);
    // Twenty missiles from twenty draws: at this step the draw does not come up empty.
    EXPECT_EQ(s.teleguiados, 20);
    EXPECT_EQ(s.unicas + s.layouts, 0);
}

TEST_F(HazardDrawTest, TheFirstStageBringsSingleBarriersOrHomingMissilesOnly) {
    Normal(1);
    Toca();
    ASSERT_FALSE(Obj().misselTeleguiado.empty()) << "the run builds the homing missile template";
    auto s = Sorteia(40);
    EXPECT_EQ(s.layouts, 0);
    EXPECT_GT(s.teleguiados, 0);
    EXPECT_GT(s.unicas, 0);
    // The two kinds together make up all 40 draws, so neither an empty draw nor a double one slips
    // through.
    EXPECT_EQ(s.teleguiados + s.unicas, 40);
}

TEST_F(HazardDrawTest, LaterStagesMixLayoutsAndCountTheirDraws) {
    Normal(8);
    Toca();
    auto s = Sorteia(60);
    EXPECT_GT(s.layouts, 0);
    EXPECT_GT(s.teleguiados, 0);
    // Plain totals would be far above 3 after 60 draws, so these counters have to start over along
    // the way.
    EXPECT_LE(Ini().qtdMissilTele, 3);
    EXPECT_LE(Ini().qtdBarreira, 3);
    EXPECT_LE(Ini().qtdMissil, 3);
}

TEST_F(HazardDrawTest, NoHazardWhileThePlayerStateHoldsThem) {
    Normal(8);
    Toca();
    // Sorteia() raises criaMissil and criaBarreira before every draw, so this hold must win over
    // both.
    Vu().paraEventos = true;
    auto s = Sorteia(20);
    EXPECT_EQ(s.teleguiados + s.unicas + s.layouts, 0);
}

}  // namespace
