#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "game/enemy/CarroInimigo.h"
#include "game/run/RoadTouch.h"
#include "game/run/RunFixture.h"

using Json = nlohmann::ordered_json;

namespace {

// Two minutes on stage 1, steering from lane to lane: the road's rules hold all the way.
class StageOneDriveTest : public RunTest {
  protected:
    // Every traffic car of the pools (plain, special and rival), whatever its state.
    std::vector<engine::GameObject*> Trafego() {
        std::vector<engine::GameObject*> todos;
        auto junta = [&todos](const PoolDeObjetos& pool) {
            for (const auto& c : pool.copias())
                if (auto* go = c.get()) todos.push_back(go);
        };
        for (const auto& pool : Obj().inimigos)
            junta(pool);
        for (auto* pool : {&Obj().inimigosBomba, &Obj().inimigosAmbulancia, &Obj().inimigosXP,
                           &Obj().inimigosMissao, &Obj().inimigosExercito, &Obj().inimigosRival})
            junta(*pool);
        return todos;
    }
};

TEST_F(StageOneDriveTest, TwoMinutesBetweenLanesKeepTrafficShotsAndScoreInOrder) {
    SaveDeJogador(1);
    Carrega(Tipo::Normal);
    // Hazards and traffic still hit; the car only has to outlast them.
    Vu().vida = Vu().vidaAtual = 1.0e9f;
    auto* carro = MoveCarro::Instance.get();
    ASSERT_TRUE(carro);
    auto& ini = *ControlaInimigos::Instance;
    auto trafego = Trafego();
    ASSERT_FALSE(trafego.empty());

    // A lane change every 2.5 s, eased over half a second.
    const float faixas[] = {0.0f, 2.0f, 4.0f, -2.0f, -4.0f, 2.0f, -2.0f, 0.0f, 4.0f, -4.0f};
    float alvo = 0.0f, x = 0.0f;
    RoadTouch::Began(x);
    Frame();
    ASSERT_TRUE(Gp().primeiroToque);

    std::map<engine::GameObject*, bool> ativo;
    std::map<engine::GameObject*, float> zAnterior;
    std::vector<bool> tiroAtivo(Obj().balas.size(), false);
    int disparos = 0, mortos = 0, pagos = 0, maxTela = 0;
    float menorX = 0.0f, maiorX = 0.0f;
    bool naPonte = false;
    const int frames = 120 * 60;
    for (int f = 0; f < frames; ++f) {
        int troca = f / 150;
        alvo = faixas[troca % 10];
        x += std::clamp(alvo - x, -8.0f / 60.0f, 8.0f / 60.0f);
        RoadTouch::Moved(x);
        // One bridge-street section comes for sure, early (its own draw skips one time in four).
        for (int tentativa = 0; f == 600 && tentativa < 40 && !ini.temPontePista; ++tentativa)
            ini.CriaPonteRua();
        double varskAntes = Gp().varsk;
        bool pagava = !Vu().paraEventos && !Gp().paraEventos && Gp().varsk + 1000.0 < Gp().metaVarsk;
        Frame();

        // The player's car stays within the road (narrower on a raised deck).
        float limite = carro->naPonte ? 2.5f : 4.5f;
        ASSERT_LE(std::abs(carro->carPosX), limite + 1e-3f) << "frame " << f;
        menorX = std::min(menorX, carro->carPosX);
        naPonte = naPonte || carro->naPonte;
        maiorX = std::max(maiorX, carro->carPosX);

        // At most eight traffic cars on screen, three in a lane; every one within the lanes.
        int naTela = 0;
        int pagoNoQuadro = 0;
        for (auto* go : trafego) {
            bool agora = go->activeInHierarchy();
            if (agora) {
                ++naTela;
                EXPECT_LE(std::abs(go->transform().position().x), 5.0f) << go->name();
            }
            // A car gone before the despawn line was killed: it pays its reward in that frame.
            if (ativo[go] && !agora && zAnterior[go] > -15.0f) {
                ++mortos;
                if (auto* ci = go->GetComponent<CarroInimigo>(); ci && pagava) pagoNoQuadro += ci->varsk;
            }
            ativo[go] = agora;
            zAnterior[go] = go->transform().position().z;
        }
        if (pagoNoQuadro > 0) {
            EXPECT_GE(Gp().varsk - varskAntes, static_cast<double>(pagoNoQuadro) - 1e-6) << "frame " << f;
            ++pagos;
        }
        maxTela = std::max(maxTela, naTela);
        ASSERT_LE(naTela, 8) << "frame " << f;
        ASSERT_LE(ini.qtdCarrosTela, 8);
        for (int n : ini.qtdCarrosPista)
            ASSERT_LE(n, 3) << "frame " << f;

        for (size_t i = 0; i < tiroAtivo.size(); ++i) {
            bool agora = Obj().balas.at(i)->activeInHierarchy();
            if (agora && !tiroAtivo[i]) ++disparos;
            tiroAtivo[i] = agora;
        }
    }
    RoadTouch::Ended(x);
    Frame();

    // It did drive from edge to edge.
    EXPECT_LT(menorX, -3.5f);
    EXPECT_GT(maiorX, 3.5f);
    // The raised section was driven over, with its narrower limit.
    EXPECT_TRUE(naPonte);
    EXPECT_GT(maxTela, 0);
    EXPECT_GT(mortos, 0);
    EXPECT_GT(pagos, 0);
    // Shots come back to their pool: far more were fired than the pool holds.
    EXPECT_GT(disparos, static_cast<int>(Obj().balas.size()) * 3);
    EXPECT_GT(Gp().varsk, 0.0);
}

std::vector<Json> Linhas(const ProgramRun& run, const std::string& kind) {
    std::vector<Json> out;
    for (const auto& line : run.journalLines()) {
        Json json = Json::parse(line, nullptr, false);
        if (json.is_object() && json["kind"] == kind) out.push_back(std::move(json));
    }
    return out;
}

// The program, on stage 1 past the tutorial: one "battle_play" with its level, at the first touch.
TEST(StageOneDriveProgramTest, TheFirstTouchLogsBattlePlayOnceWithItsLevel) {
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({
  "tutorial": {"__type": "int", "value": 100},
  "faseAtual": {"__type": "int", "value": 1}
})");
    std::string script = R"({"t": 1.0, "action": "touch_began", "x": 768, "y": 900})"
                         "\n";
    // Side to side for two minutes.
    for (int i = 0; i < 48; ++i) {
        int px = 768 + (i % 4 == 0 ? 0 : i % 4 == 1 ? 220 : i % 4 == 2 ? 0 : -220);
        script += R"({"t": )" + std::to_string(1.5 + 2.5 * i) + R"(, "action": "touch_moved", "x": )" +
                  std::to_string(px) + R"(, "y": 900})" + "\n";
    }
    script += R"({"t": 121.5, "action": "touch_ended", "x": 768, "y": 900})"
              "\n";
    run.Write("script.jsonl", script);
    ASSERT_EQ(run.Run({"--scene", "Gameplay", "--mode", "Normal", "--stage", "1", "--seed", "11",
                       "--max-seconds", "122", "--script", (run.dir() / "script.jsonl").string()}),
              0)
        << run.output();
    int battlePlay = 0;
    for (const auto& linha : Linhas(run, "analytics.log_event"))
        if (linha["name"] == "battle_play") {
            ++battlePlay;
            EXPECT_NE(linha["parameters"].dump().find("level"), std::string::npos) << linha.dump();
            EXPECT_NE(linha["parameters"].dump().find("\"0\""), std::string::npos) << linha.dump();
        }
    EXPECT_EQ(battlePlay, 1) << run.journal();
    for (const auto& linha : Linhas(run, "log")) {
        EXPECT_NE(linha["level"], "error") << linha.dump();
        EXPECT_NE(linha["level"], "exception") << linha.dump();
    }
}

}  // namespace
