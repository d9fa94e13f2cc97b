#pragma once

#include <memory>

#include "engine/core/Journal.h"
#include "game/bosses/PadraoChefe.h"
#include "game/enemy/CarroInimigo.h"
#include "game/road/ControlaInimigos.h"
#include "game/run/ControleFases.h"
#include "services/PlayerServices.h"
#include "services/SimGamesService.h"
#include "tests/game/run/RunFixture.h"

// A stage run on a boss stage with a recording games service; the boss is brought onto the road the way the
// ladder does at the goal.
class BossesTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        games_ = services::SimGamesService::Create();
        services::PlayerServices::SetGamesService(games_);
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        services::PlayerServices::Reset();
        RunTest::TearDown();
    }

    // Stage 3 n of a player past the tutorial (or in the intro run with tutorial 0), boss n not yet called.
    void Fase(int n, int tutorial = 100) {
        SaveDeJogador(3 * n - 1, tutorial);
        Carrega(Tipo::Normal, 3 * n);
    }

    // The stage's boss on the road, its controller of type T.
    template <typename T>
    T& Chama() {
        Obj().CriaChefe();
        auto* go = Obj().inimigoChefe.get();
        EXPECT_NE(go, nullptr);
        auto* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // Frames until the boss is at its post (at most 10 s).
    void Chega(PadraoChefe& c) {
        for (int i = 0; i < 600 && !c.chegou; ++i)
            Frame();
        ASSERT_TRUE(c.chegou);
    }

    CarroInimigo& Corpo(PadraoChefe& c) { return *c.carroInimigo; }

    int Journaled(const std::string& kind) const {
        int n = 0;
        for (const auto& line : engine::Journal::Captured())
            if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<services::SimGamesService> games_;
};
