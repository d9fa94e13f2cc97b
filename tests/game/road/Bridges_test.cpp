/*
 * Drives bridge and street events on a loaded run scene and checks the flags they share on the
 * traffic spawner: temPonte, temRua, temPontePista and the counts and taken spawn points of the
 * lanes. The tests call the spawner's creation methods directly, then let simulated time pass or
 * hand a tagged collider to a trigger callback to reach the next phase. Bridges are refused before
 * the first touch, so a case that wants one calls Toca() first. Water and signs are covered too,
 * since both depend on the same state.
 */
#include <gtest/gtest.h>

#include "game/road/ControlePonte.h"
#include "game/road/EntraPonte.h"
#include "game/road/MoveAgua.h"
#include "game/road/MoveCalcada.h"
#include "game/road/MovePonte.h"
#include "game/road/SaiPonte.h"
#include "tests/game/road/RoadFixture.h"

namespace {

class BridgesTest : public RoadTest {
  protected:
    // Returns the first copy active in the hierarchy, or null when the whole pool is idle.
    engine::GameObject* PonteAtiva() {
        for (const auto& c : Obj().pontes.copias())
            if (c && c->activeInHierarchy()) return c.get();
        return nullptr;
    }
    engine::GameObject& Secao() { return *Ini().pontePista; }
    // Tries the one-in-four skip away: the section's draw, until it comes (or 40 tries).
    bool PonteRua() {
        // One refused call proves nothing because the draw may skip. Forty skips in a row are so
        // unlikely that a false result means some rule forbids the section.
        for (int i = 0; i < 40 && !Ini().temPontePista; ++i)
            Ini().CriaPonteRua();
        return Ini().temPontePista;
    }
};

TEST_F(BridgesTest, BridgesWaitForTheFirstTouchAndBlockStreetsForAWhile) {
    Normal(4);
    Ini().CriaPonte();
    EXPECT_EQ(PonteAtiva(), nullptr);
    EXPECT_FALSE(Ini().temPonte);
    Toca();
    Ini().CriaPonte();
    auto* ponte = PonteAtiva();
    ASSERT_TRUE(ponte);
    EXPECT_FLOAT_EQ(ponte->transform().position().z, MovePonte::kZInicial);
    EXPECT_TRUE(Ini().temPonte);
    // temPonte is still set, so the street request must leave temRua false.
    Ini().CriaRua();
    EXPECT_FALSE(Ini().temRua);
    Segundos(4.6);
    EXPECT_FALSE(Ini().temPonte);
}

TEST_F(BridgesTest, StreetsComeBeforeTheFirstTouchAndMoveTheirSidewalkAside) {
    Normal(4);
    auto& calcada = *ControleCalcada::Instance;
    ASSERT_TRUE(calcada.calcadaDir && calcada.calcadaEsq);
    Ini().CriaRua();
    EXPECT_TRUE(Ini().temRua);
    engine::GameObject* rua = nullptr;
    size_t qual = 0;
    for (size_t i = 0; i < Obj().ruas.size(); ++i)
        if (Obj().ruas.at(i)->activeInHierarchy()) {
            rua = Obj().ruas.at(i);
            qual = i;
        }
    ASSERT_TRUE(rua);
    float xDir = calcada.calcadaDir->position().x, xEsq = calcada.calcadaEsq->position().x;
    // Street 0 moves only the right sidewalk to 20, street 1 only the left to -20, and any later
    // street moves both.
    EXPECT_EQ(xDir == 20.0f, qual != 1);
    EXPECT_EQ(xEsq == -20.0f, qual != 0);
    // Compare with a sidewalk that this street did move: the right one for street 0, the left one
    // otherwise.
    auto& referencia = qual == 0 ? calcada.calcadaDir : calcada.calcadaEsq;
    EXPECT_NEAR(rua->transform().position().z, referencia->position().z, 0.5f);
    Segundos(4.1);
    EXPECT_FALSE(Ini().temRua);
}

TEST_F(BridgesTest, HovercraftAndHeldHazardsStopBridgesAndStreets) {
    Normal(4);
    Toca();
    MoveCarro::Instance->hovercraft = true;
    Ini().CriaPonte();
    Ini().CriaRua();
    EXPECT_FALSE(Ini().temPonte || Ini().temRua);
    // Lifted before the next hold is set, so each one is shown to block on its own.
    MoveCarro::Instance->hovercraft = false;
    Gp().paraEventos = true;
    Ini().CriaPonte();
    Ini().CriaRua();
    EXPECT_FALSE(Ini().temPonte || Ini().temRua);
}

TEST_F(BridgesTest, BridgeStreetSectionClosesOuterLanesHoldsTrafficThenShows) {
    Normal(4);
    Toca();
    ASSERT_TRUE(PonteRua());
    EXPECT_TRUE(Ini().temRua && Ini().temPonte);
    // An outer lane is closed through the traffic's own bookkeeping: a count of 2 and a taken
    // spawn point, with no real cars behind them.
    for (size_t p : {size_t{0}, size_t{4}}) {
        EXPECT_EQ(Ini().qtdCarrosPista[p], 2);
        EXPECT_TRUE(Ini().posicoesTomadas[p]);
    }
    // After about two seconds traffic is held with the section still hidden; after about four the
    // hold ends and the section shows.
    Segundos(2.05);
    EXPECT_TRUE(Ini().paraTrafego);
    EXPECT_FALSE(Secao().activeSelf());
    Segundos(2.05);
    EXPECT_FALSE(Ini().paraTrafego);
    EXPECT_TRUE(Secao().activeSelf());
}

TEST_F(BridgesTest, SectionNeedsTheTutorialAndNoLongBarrier) {
    Normal(4, 0);
    Toca();
    EXPECT_FALSE(PonteRua());
    // Each refusal is lifted before the next is set up, so a single reason is in force every time.
    Ini().tutorial = 100;
    Ini().barreiraLongaNaTela = true;
    EXPECT_FALSE(PonteRua());
    Ini().barreiraLongaNaTela = false;
    Ini().criaPonteRua = false;
    EXPECT_FALSE(PonteRua());
}

TEST_F(BridgesTest, DrivingOverTheSectionNarrowsTheCarAndFreesTheLanesAtTheEnd) {
    Normal(4);
    Toca();
    ASSERT_TRUE(PonteRua());
    auto& jogador = Marca("Player");
    // The section is still inactive here, so the searches pass true to reach inactive children.
    auto* entra = Secao().GetComponentInChildren<EntraPonte>(true);
    auto* sai = Secao().GetComponentInChildren<SaiPonte>(true);
    ASSERT_TRUE(entra && sai);
    ControlePonte* deck = nullptr;
    ControlePonte* saida = nullptr;
    // The sai flag tells the two kinds apart: true goes to saida, false to deck.
    for (auto* c : Secao().GetComponentsInChildren<ControlePonte>(true))
        (c->sai ? saida : deck) = c;
    ASSERT_TRUE(deck && saida);
    Secao().SetActive(true);
    Frame();
    // The callbacks run in driving order. Entry lowers the road and moves the sidewalks, the deck
    // sets naPonte, its exit clears that along with temRua and temPonte, and only the SaiPonte
    // trigger reopens the lanes and lifts the road.
    entra->OnTriggerEnter(jogador);
    EXPECT_TRUE(Ini().alteraCalcada);
    EXPECT_FLOAT_EQ(entra->pista->localPosition().y, -7.0f);
    EXPECT_FLOAT_EQ(ControleCalcada::Instance->calcadaDir->position().x, 20.0f);
    EXPECT_FLOAT_EQ(ControleCalcada::Instance->calcadaEsq->position().x, -20.0f);
    deck->OnTriggerEnter(jogador);
    EXPECT_TRUE(MoveCarro::Instance->naPonte);
    saida->OnTriggerEnter(jogador);
    EXPECT_FALSE(MoveCarro::Instance->naPonte);
    EXPECT_FALSE(Ini().temRua || Ini().temPonte);
    EXPECT_EQ(Ini().qtdCarrosPista[0], 2);  // still closed until the section ends
    sai->OnTriggerEnter(jogador);
    EXPECT_FALSE(Ini().temPontePista || Ini().alteraCalcada);
    EXPECT_EQ(Ini().qtdCarrosPista[0], 0);
    EXPECT_FALSE(Ini().posicoesTomadas[4]);
    EXPECT_FLOAT_EQ(entra->pista->localPosition().y, 0.0f);
}

TEST_F(BridgesTest, WaterRemovesASectionAtOnceAndHidesTheHazards) {
    Normal(4);
    Toca();
    ASSERT_TRUE(PonteRua());
    Segundos(4.2);
    ASSERT_TRUE(Secao().activeSelf());
    auto* agua = MoveCarro::Instance->agua.get();
    ASSERT_TRUE(agua);
    // No frame runs before the checks, so activating the water must do all of this work by itself.
    agua->SetActive(true);
    auto* mover = agua->GetComponent<MoveAgua>();
    EXPECT_TRUE(mover->naAgua);
    EXPECT_FALSE(Secao().activeSelf());
    EXPECT_FALSE(Ini().temPontePista);
    for (size_t p : {size_t{0}, size_t{4}}) {
        EXPECT_EQ(Ini().qtdCarrosPista[p], 0);
        EXPECT_FALSE(Ini().posicoesTomadas[p]);
    }
    EXPECT_FALSE(Obj().missilContainer->gameObject().activeSelf());
    EXPECT_FALSE(Obj().barreiraContainer->gameObject().activeSelf());
    agua->SetActive(false);
    EXPECT_FALSE(mover->naAgua);
    EXPECT_TRUE(Obj().barreiraContainer->gameObject().activeSelf());
}

TEST_F(BridgesTest, SignsNeverShowOnABridgeOrOnWater) {
    Normal(4);
    auto& zona = Marca("Calcada");
    std::vector<MoveCalcada*> comPlaca;
    for (auto* m : engine::GameObject::FindObjectsOfType<MoveCalcada>())
        if (m->temPlaca) comPlaca.push_back(m);
    // With no sign carriers the loops below would pass without testing anything.
    ASSERT_FALSE(comPlaca.empty());
    // Signs come by chance, so each carrier enters the zone up to 300 times; the first sign shown
    // ends the search.
    auto nenhuma = [&] {
        for (int i = 0; i < 300; ++i)
            for (auto* m : comPlaca) {
                m->OnTriggerEnter(zona);
                if (m->placa->activeSelf()) return false;
            }
        return true;
    };
    Ini().temPonte = true;
    EXPECT_TRUE(nenhuma());
    Ini().temPonte = false;
    MoveCarro::Instance->agua->SetActive(true);
    EXPECT_TRUE(nenhuma());
    MoveCarro::Instance->agua->SetActive(false);
    // Elsewhere a sign does come now and then.
    EXPECT_FALSE(nenhuma());
}

}  // namespace
