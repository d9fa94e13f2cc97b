/*
 * Each test starts the program through ProgramRun on a data folder it has prepared, lets it run
 * for one second and then checks the files, log and journal left behind. The cases are an empty
 * folder, a save holding older keys, and a cut-off save with a backup beside it. ScopedLang has to
 * be set before Run, because the language the program starts in decides part of what it writes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "game/foundation/ExpectedNewSave.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The save-file writes the program journaled.
std::vector<Json> SaveWrites(const ProgramRun& run) {
    std::vector<Json> writes;
    for (const std::string& line : run.journalLines()) {
        // A line that is not valid JSON makes parse throw, which fails the calling test instead of
        // being skipped.
        Json entry = Json::parse(line);
        if (entry["kind"] == "save_written") writes.push_back(std::move(entry));
    }
    return writes;
}

// The program reads the device language from LANG; each test picks its own and puts the old one back.
class ScopedLang {
  public:
    explicit ScopedLang(const char* value) {
        // The value is copied because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("LANG")) old_ = old;
        ::setenv("LANG", value, 1);
    }
    ~ScopedLang() {
        if (old_) {
            ::setenv("LANG", old_->c_str(), 1);
        } else {
            ::unsetenv("LANG");
        }
    }

  private:
    // Empty when LANG was not set at all, so the destructor unsets it again instead of leaving an
    // empty string.
    std::optional<std::string> old_;
};

// Ticks of the headless clock's start, 2026-01-01T12:00:00Z (UTC is the local clock there).
constexpr int64_t kClockStartTicks = 639'028'656'000'000'000;

TEST(SaveBootTest, AnEmptyFolderGetsTheWholeNewSaveAndASecondRunChangesNothing) {
    ScopedLang lang("pt_BR.UTF-8");
    ProgramRun run;
    ASSERT_EQ(run.Run({"--max-seconds", "1"}), 0) << run.output();

    const std::string save = run.Read("data/brimvale.es3");
    ASSERT_FALSE(save.empty());
    EXPECT_FALSE(fs::exists(run.dataDir() / "brimvale.es3.tmp"));
    // The last argument is "Você" in UTF-8 (C3 AA is the ê), the text expected under the pt_BR
    // language set above.
    novo_save::ConfereNovoSave(Json::parse(save), kClockStartTicks, novo_save::kTicksPerSecond,
                               "Voc\xC3\xAA");

    const std::string prefs = run.Read("data/prefs.json");
    const Json p = Json::parse(prefs);
    EXPECT_EQ(p["som"]["value"], 1);
    EXPECT_EQ(p["sensibilidade"]["value"], 0);
    EXPECT_EQ(p["lingua"]["value"], "Portuguese");

    ASSERT_EQ(run.Run({"--max-seconds", "1"}), 0) << run.output();
    // Equal bytes alone would not rule out a rewrite of the same content, so the journal must also
    // show no save write.
    EXPECT_TRUE(SaveWrites(run).empty()) << run.journal();
    EXPECT_EQ(run.Read("data/brimvale.es3"), save);
    EXPECT_EQ(run.Read("data/prefs.json"), prefs);
}

TEST(SaveBootTest, AnOldSaveIsMigratedAndKeepsWhatItHad) {
    ScopedLang lang("en_US.UTF-8");
    ProgramRun run;
    run.Write("data/brimvale.es3", R"({
  "carroAtual": {"__type": "int", "value": 5},
  "faseAtual": {"__type": "int", "value": 12},
  "ouro": {"__type": "int", "value": 4321},
  "varskTotal": {"__type": "float", "value": 98765.5},
  "melhorDunveld": {"__type": "float", "value": 250.25}
})");
    ASSERT_EQ(run.Run({"--max-seconds", "1"}), 0) << run.output();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["ouro"]["value"], 4321);
    EXPECT_EQ(save["carroEmUso"]["value"], 5);
    EXPECT_EQ(save["varskTotalGrande"]["__type"], "double");
    // 98765.5 fits a float exactly, so widening it to double loses nothing and an exact comparison
    // holds.
    EXPECT_EQ(save["varskTotalGrande"]["value"].get<double>(), 98765.5);
    EXPECT_FALSE(save.contains("varskTotal"));
    EXPECT_EQ(save["melhorDunveldGrande"]["value"].get<double>(), 250.25);
    EXPECT_EQ(save["nivelHovercraft"]["value"], 1);
    EXPECT_EQ(save["tickets"]["value"], 5);
    EXPECT_TRUE(novo_save::PareceGuid(save["idNetwork"]["value"].get<std::string>()));
    // The old save lacks this key just as it lacks nivelHovercraft and tickets, but migration does
    // not add it.
    EXPECT_FALSE(save.contains("gemas"));
}

TEST(SaveBootTest, ASaveThatDoesNotParseIsRestoredFromItsBackup) {
    ScopedLang lang("en_US.UTF-8");
    ProgramRun run;
    // The text stops inside a key, so it cannot parse; it holds no gold, so the 777 checked below
    // can only come from the backup.
    run.Write("data/brimvale.es3", "{\"carroAtual\": {\"__type\": \"int\", \"val");
    run.Write("data/brimvale.es3.bac", R"({"carroAtual": {"__type": "int", "value": 2},
                                           "ouro": {"__type": "int", "value": 777}})");
    ASSERT_EQ(run.Run({"--max-seconds", "1", "--log", (run.dir() / "log.txt").string()}), 0) << run.output();
    const Json save = Json::parse(run.Read("data/brimvale.es3"));
    EXPECT_EQ(save["ouro"]["value"], 777);
    EXPECT_EQ(save["carroEmUso"]["value"], 2);
    EXPECT_FALSE(fs::exists(run.dataDir() / "brimvale.es3.bac"));
    EXPECT_NE(run.Read("log.txt").find("VAI TENTAR RESTAURAR O JOGO "), std::string::npos);
    // The damaged file is kept beside it, and the journal says so.
    EXPECT_EQ(run.Read("data/brimvale.es3.damaged-1"), "{\"carroAtual\": {\"__type\": \"int\", \"val");
    // This searches the raw journal text, so it depends on the order of the fields and on there
    // being no spaces between them.
    EXPECT_NE(run.journal().find("\"kind\":\"save_damaged\",\"kept\":\"brimvale.es3.damaged-1\""),
              std::string::npos)
        << run.journal();
}

}  // namespace
