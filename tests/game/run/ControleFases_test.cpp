/*
 * Checks how a saved stage number becomes a stage index, a group of three stages, an enemy life
 * factor, a score goal and an enemy texture, and that the stage tables read from disk are sound.
 * The component tests write the save first and then call SetaFase, which picks up the save anew on
 * each call; the goal is moved separately, by AtualizaMeta. The table tests load the shipped file,
 * a missing one and a short one, the last two to see the compiled values step in.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/render/MeshRenderer.h"
#include "game/run/ControleFases.h"
#include "game/run/DadosDasFases.h"
#include "tests/game/run/RunFixture.h"

namespace {

class ControleFasesTest : public RunTest {
  protected:
    ControleFases& Cria() {
        auto& go = engine::GameObject::Create("ControleFases");
        return go.AddComponent<ControleFases>();
    }
};

TEST_F(ControleFasesTest, StageIndexAndGroupComeFromTheSaveAndBadIndicesAreClampedAndLogged) {
    struct Caso {
        int salvo, indice, estagio;
        bool loga;
    };
    // The save counts stages from 1, the index from 0, and three stages share a group: 9 gives
    // index 8 and group 8 / 3 = 2. Outside 1 to 30 the index is clamped and a warning logged, so
    // 31 ends at 29, like 30, but with loga true.
    for (Caso c : {Caso{1, 0, 0, false}, Caso{30, 29, 9, false}, Caso{9, 8, 2, false}, Caso{0, 0, 0, true},
                   Caso{31, 29, 9, true}, Caso{-5, 0, 0, true}}) {
        SCOPED_TRACE(c.salvo);
        log_->Clear();
        Save().Save<int32_t>("faseAtual", c.salvo);
        Save().Save<int32_t>("tutorial", 100);
        auto& f = Cria();
        f.SetaFase();
        EXPECT_EQ(f.faseAtual, c.indice);
        EXPECT_EQ(f.estagio, c.estagio);
        EXPECT_EQ(f.fatorVidaInimigoAtual, f.fatorVidaInimigo[static_cast<size_t>(c.indice)]);
        EXPECT_EQ(log_->Contains(engine::LogLevel::Warning, "CONTROLEFASES: faseAtual"), c.loga);
        engine::GameObject::DestroyImmediate(f.gameObject());
    }
}

TEST_F(ControleFasesTest, IntroRunUsesEnemyEntry27AndLevelNamesFollowTheTutorial) {
    SaveDeJogador(6, 0);
    auto& f = Cria();
    f.SetaFase();
    EXPECT_EQ(f.fatorVidaInimigoAtual, f.fatorVidaInimigo[27]);
    EXPECT_EQ(f.CurrentLevelName(), "Tutorial");
    EXPECT_EQ(f.PreviousLevelName(), "Tutorial");
    // With tutorial at 0 the saved stage 6 was passed over for entry 27. At 50 the stage counts
    // again: index 5, which is also the number shown as the level name.
    Save().Save<int32_t>("tutorial", 50);
    f.SetaFase();
    EXPECT_EQ(f.fatorVidaInimigoAtual, f.fatorVidaInimigo[5]);
    EXPECT_EQ(f.CurrentLevelName(), "5");
    EXPECT_EQ(f.PreviousLevelName(), "4");
}

TEST_F(ControleFasesTest, TrafficWearsTheStageGroupsPaintAndThePostGameItsOwn) {
    SaveDeJogador(7);
    Carrega(Tipo::Normal);
    auto& f = *ControleFases::Instance;
    // Stage 7 is index 6, group 2, and the texture number is the group plus 1.
    EXPECT_EQ(f.material->mainTexture(), "Inimigos/Inimigo-3");
    auto* carro = Obj().CriaInimigoDoTipo(0, {0.0f, 0.0f, 40.0f});
    ASSERT_NE(carro, nullptr);
    Frame();
    auto* modelo = carro->transform().Find("CarroNormal");
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->gameObject().GetComponent<engine::MeshRenderer>()->material()->mainTexture(),
              "Inimigos/Inimigo-3");
    Save().Save<bool>("fim", true);
    f.SetaFase();
    EXPECT_EQ(f.material->mainTexture(), "Inimigos/Inimigo-Fim");
}

TEST_F(ControleFasesTest, GoalLabelFormat) {
    EXPECT_EQ(ControleFases::FormataMeta(250000), "250K");
    EXPECT_EQ(ControleFases::FormataMeta(12000000), "12M");
    // Shortening starts at 100000; below that the plain number is kept.
    EXPECT_EQ(ControleFases::FormataMeta(99000), "99000");
    EXPECT_EQ(ControleFases::FormataMeta(100000), "100K");
}

TEST_F(ControleFasesTest, SetaFaseKeepsTheGoalOfTheStagePlayed) {
    SaveDeJogador(4);
    auto& f = Cria();
    f.SetaFase();
    f.AtualizaMeta();
    EXPECT_EQ(f.metaVarskAtual, f.metaVarsk[3]);
    // Only the save and SetaFase move on here. Without another AtualizaMeta call the goal must
    // stay at entry 3, that of the stage just played.
    Save().Save<int32_t>("faseAtual", 5);
    f.SetaFase();  // the stage clear, no badge
    EXPECT_EQ(f.faseAtual, 4);
    EXPECT_EQ(f.metaVarskAtual, f.metaVarsk[3]);
}

// The shipped file is what the game plays; it must match the compiled fallback and pace each stage at one to
// two minutes of driving with the stage group's car at multiplier 1.
TEST(DadosDasFasesTest, ShippedStageDataIsCompleteAndPacedForTheGroupsCar) {
    auto arquivo = std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "stages" / "stages.json";
    auto dados = DadosDasFases::Carrega(arquivo);
    auto padrao = DadosDasFases::Padrao();
    EXPECT_EQ(dados.metaVarsk, padrao.metaVarsk);
    EXPECT_EQ(dados.fatorVidaInimigo, padrao.fatorVidaInimigo);
    EXPECT_EQ(dados.metaVarskFinal, padrao.metaVarskFinal);
    const int fatores[] = {1, 3, 7, 18, 45, 115, 300, 750, 2000, 5000};
    // Score per unit of car factor after t seconds: the ramp from 4 to 16, then 32 per second.
    auto S = [](double t) {
        // Sums in ticks of 0.1 s. The speed gains 0.5 every 1.15 s and reaches 16 after 24 gains,
        // at 27.6 s. S(60) is about 1576 and S(120) about 3496, so a stage with factor 3 needs a
        // goal between roughly 4730 and 10490.
        double s = 0;
        for (int tick = 1; tick <= static_cast<int>(t * 10 + 0.5); ++tick) {
            double tempo = tick * 0.1;
            double v = std::min(16.0, 4.0 + 0.5 * std::floor(tempo / 1.15));
            s += v * 0.2;
        }
        return s;
    };
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        double f = fatores[i / 3];
        EXPECT_GE(dados.metaVarsk[static_cast<size_t>(i)], S(60) * f);
        EXPECT_LE(dados.metaVarsk[static_cast<size_t>(i)], S(120) * f);
        // This matters inside a group, where the bounds are the same for all three stages. Between
        // groups the factor grows by more than S(120) / S(60), about 2.2, so the bounds alone
        // force a higher goal.
        if (i > 0) {
            EXPECT_GT(dados.metaVarsk[static_cast<size_t>(i)], dados.metaVarsk[static_cast<size_t>(i - 1)]);
        }
    }
}

TEST(DadosDasFasesTest, MissingOrShortFileFallsBackToTheCompiledStages) {
    auto capture = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped(capture);
    auto nenhum = DadosDasFases::Carrega("/nonexistent/stages.json");
    EXPECT_EQ(nenhum.metaVarsk.size(), 30u);
    auto tmp = std::filesystem::temp_directory_path() /
               ("brimvale-stages-short-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // Carrega reads it.
    std::ofstream(tmp) << R"({"metaVarsk":[1,2,3],"fatorVidaInimigo":[1,2,3]})";
    auto curto = DadosDasFases::Carrega(tmp);
    EXPECT_EQ(curto.metaVarsk, DadosDasFases::Padrao().metaVarsk);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "DADOSDASFASES: "));
    std::filesystem::remove(tmp);
}

}  // namespace
