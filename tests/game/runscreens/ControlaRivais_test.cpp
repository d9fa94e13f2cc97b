/*
 * Checks the roster loader against the JSON that ships and against bad files the tests write, then
 * the component that serves the roster to the game. LeRoster is called on a path directly, while
 * the component finds its file through the folder given to SetFolder. A refused file shows in two
 * ways that are checked together: a line in the log, and lists equal to the ones Padrao returns.
 * The folder setting is static and outlives a test, so TearDown clears it before removing the
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/runscreens/ControlaRivais.h"

namespace {

using Json = nlohmann::ordered_json;

class ControlaRivaisTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id gives each test process its own folder, so one process's remove_all can't
        // delete a file another is about to read.
        dir_ = std::filesystem::temp_directory_path() / ("brimvale-roster-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        log_ = std::make_shared<engine::CaptureLogSink>();
        sink_ = std::make_unique<engine::ScopedLogSink>(log_);
    }
    void TearDown() override {
        // The capture ends first, so lines logged by the rest of the teardown don't go to it.
        sink_.reset();
        ControlaRivais::SetFolder({});
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    std::filesystem::path Escreve(const std::string& texto) {
        auto p = dir_ / ControlaRivais::kArquivo;
        // The stream is a temporary: it is flushed and closed when this statement ends, before the
        // caller reads the path.
        std::ofstream(p) << texto;
        return p;
    }
    static Json Enviado() {
        std::ifstream in(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "run" /
                         ControlaRivais::kArquivo);
        // parse throws when the file is absent or malformed, so no bad case is built on an empty
        // document.
        return Json::parse(in);
    }
    static bool IgualPadrao(const ControlaRivais::Roster& r) {
        auto p = ControlaRivais::Padrao();
        // Three lists are enough to tell the compiled roster from the authored one; the sizes of
        // others are checked apart, in the tests.
        return r.rivaisNomes == p.rivaisNomes && r.varskRivais == p.varskRivais && r.chefes == p.chefes;
    }

    std::filesystem::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
    std::unique_ptr<engine::ScopedLogSink> sink_;
};

TEST_F(ControlaRivaisTest, ShippedRosterIsCompleteAndEachStagesRivalsComeInOrderBeforeTheGoalLadder) {
    auto r = ControlaRivais::LeRoster(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "run" /
                                      ControlaRivais::kArquivo);
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 0u);
    ASSERT_EQ(r.rivais.size(), 120u);
    ASSERT_EQ(r.chefesNomes.size(), 30u);
    EXPECT_FALSE(IgualPadrao(r));  // the authored names, not the compiled ones
    // The set drops duplicates, so a size of 120 means no rival's name is repeated.
    EXPECT_EQ(std::set<std::string>(r.rivaisNomes.begin(), r.rivaisNomes.end()).size(), 120u);
    EXPECT_EQ(r.rivais[0], "rival1");
    EXPECT_EQ(r.rivais[119], "rival120");
    EXPECT_EQ(r.chefes[29], "chefe30");
    for (int s = 0; s < 30; ++s) {
        SCOPED_TRACE(s);
        for (int i = 0; i < 4; ++i) {
            // Stage s owns the four entries from s * 4: stage 2 has 8 to 11, and stage 29 has 116
            // to 119, the last ones.
            int v = r.varskRivais[static_cast<size_t>(s * 4 + i)];
            if (i > 0) {
                EXPECT_LT(r.varskRivais[static_cast<size_t>(s * 4 + i - 1)], v);
            }
            // The sub-boss and boss ladder stops pick-ups from 90 %: every rival comes before it.
            EXPECT_LT(v, 90);
        }
        // Boss stages pay more gems than the sub-boss stage before them.
        if ((s + 1) % 3 == 0) {
            // The first stage to get here is s = 2, then 5, 8 and so on to 29, so s - 1 is a valid
            // index.
            EXPECT_GT(r.premioChefes[static_cast<size_t>(s)], r.premioChefes[static_cast<size_t>(s - 1)]);
        }
    }
}

TEST_F(ControlaRivaisTest, ABadFileLogsAndTheCompiledRosterPlays) {
    // Each altered document starts as the shipped one and gets a single change, so that change
    // alone explains the refusal.
    Json curto = Enviado();
    curto["rivaisNomes"].erase(curto["rivaisNomes"].begin());
    Json foraDaFaixa = Enviado();
    foraDaFaixa["varskRivais"][5] = 150;
    Json tipo = Enviado();
    tipo["chefes"][3] = 7;
    Json semLista = Enviado();
    semLista.erase("premioChefes");
    struct Caso {
        const char* nome;
        std::string texto;
    };
    for (const Caso& c : {Caso{"nao e json", "{\"rivais\": ["}, Caso{"nao e objeto", "[1, 2]"},
                          Caso{"lista curta", curto.dump()}, Caso{"fora da faixa", foraDaFaixa.dump()},
                          Caso{"tipo errado", tipo.dump()}, Caso{"sem lista", semLista.dump()}}) {
        SCOPED_TRACE(c.nome);
        // Without the clear, the warning of the previous case would satisfy the checks of this
        // one.
        log_->Clear();
        auto r = ControlaRivais::LeRoster(Escreve(c.texto));
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "CONTROLARIVAIS:"));
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "COM PROBLEMA"));
        EXPECT_TRUE(IgualPadrao(r));
        EXPECT_EQ(r.rivais.size(), 120u);
        EXPECT_EQ(r.premioChefes.size(), 30u);
    }
}

TEST_F(ControlaRivaisTest, AMissingFileIsLoggedAsAbsent) {
    auto r = ControlaRivais::LeRoster(dir_ / "nenhum.json");
    // A missing file is reported at Info, unlike a file that exists and can't be used, which is a
    // Warning.
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "NAO EXISTE"));
    EXPECT_TRUE(IgualPadrao(r));
}

TEST_F(ControlaRivaisTest, TheFirstCopyIsKeptAndALaterOneRemovesItself) {
    // The folder and its file have to be in place before a component looks for its roster.
    ControlaRivais::SetFolder(dir_);
    Json doc = Enviado();
    doc["rivaisNomes"][0] = "Primeiro";
    Escreve(doc.dump());
    auto& a = engine::GameObject::Create("A").AddComponent<ControlaRivais>();
    ASSERT_EQ(ControlaRivais::Instance.get(), &a);
    EXPECT_EQ(a.NomeRival(0), "Primeiro");
    // The indexes run from 0 to 119; one past the end, or a negative one, gives an empty text.
    EXPECT_EQ(a.NomeRival(120), "");
    EXPECT_EQ(a.Chefe(-1), "");
    auto& b = engine::GameObject::Create("B").AddComponent<ControlaRivais>();
    engine::Ref<engine::GameObject> objB = &b.gameObject();
    // The second copy's object is gone once a frame has run, and the Ref then tests false. The
    // first copy stays the instance, and Garante returns it instead of making another.
    Frame();
    EXPECT_FALSE(objB);
    EXPECT_EQ(ControlaRivais::Instance.get(), &a);
    EXPECT_EQ(&ControlaRivais::Garante(), &a);
}

}  // namespace
