/*
 * Checks what a launch does with the save it finds: none at all, one that is up to date, an old
 * one to migrate, a backup to restore or a damaged file to set aside. A test puts files and
 * preferences in place and calls Boot(), which loads the boot scene and lets its bootstrap write;
 * then it reads the save from disk. Boot() has to come after that setup, because the bootstrap
 * decides by what is there. Tests that run a table of launches call Wipe() before each one. The
 * last tests cover a second copy of the singleton and the choice of interface language.
 */
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "engine/core/Journal.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/scenes/Scenes.h"
#include "tests/game/foundation/ExpectedNewSave.h"

namespace {

using engine::Color;
using engine::Localization;
using engine::Preferences;

constexpr int64_t kHour = 3600 * novo_save::kTicksPerSecond;
// The log line goes on with a reason after this text, so it is matched as a part or a prefix and
// never as the whole line.
constexpr const char* kRepairLine = "VAI TENTAR RESTAURAR O JOGO ";

class VariaveisDeJogoTest : public SaveFolderTest {
  protected:
    // The boot scene as the program loads it; the bootstrap runs on the first frame, its write at that drain.
    void Boot() {
        game::RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(game::kFirstScene));
        Frame();
        // Taken between the two frames, right after the bootstrap has run, so that it can be
        // compared with the dates in a new save before the clock moves on.
        agora_ = engine::Clock::LocalNowTicks();
        Frame();
    }
    // A new launch over the same folder: fresh engine and facade, files kept.
    void Relaunch() {
        StartEngine();
        // Cleared last, so that the lines a test finds belong to the launch that follows.
        log_->Clear();
    }
    // A first launch of another player: nothing on disk.
    void Wipe() {
        Relaunch();
        // The overload with an error code keeps an entry that cannot be removed from throwing out
        // of the helper.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            std::filesystem::remove_all(entry, ec);
        // Deleting files does not reach the preferences held in memory or the current language, so
        // both are reset here; otherwise one case would pass its settings on to the next.
        engine::Preferences::Instance().DeleteAll();
        Localization::SetLanguage("English");
    }
    VariaveisDeJogo& Vars() {
        VariaveisDeJogo* vars = VariaveisDeJogo::Instance.get();
        // ASSERT_NE would not compile here: it returns without a value, and this function returns
        // a reference.
        EXPECT_NE(vars, nullptr);
        return *vars;
    }
    // The save ends with each of `expected` ({key: [tag, value]}) and none of `absent`.
    void ExpectKeys(const Json& expected, const std::vector<std::string>& absent = {}) {
        const Json disk = DiskSave();
        ASSERT_TRUE(disk.is_object());
        for (const auto& [key, entry] : expected.items()) {
            // Asserted before the lookups below, because operator[] on a const Json is undefined
            // for a missing key. Keys named in neither list are not checked.
            ASSERT_TRUE(disk.contains(key)) << key;
            EXPECT_EQ(disk[key]["__type"], entry[0]) << key;
            EXPECT_EQ(disk[key]["value"], entry[1]) << key;
        }
        for (const std::string& key : absent)
            EXPECT_FALSE(disk.contains(key)) << key;
    }

    int64_t agora_ = 0;
};

TEST_F(VariaveisDeJogoTest, FirstLaunchWritesTheWholeNewSaveInOneWriteWithTheDevicePreferences) {
    // Three hours behind UTC, so a bootstrap that took UTC for its dates would be three hours away
    // from agora_.
    clock_->SetLocalOffsetTicks(-3 * kHour);  // dates use the local clock
    Boot();
    EXPECT_EQ(writes_, 1);
    novo_save::ConfereNovoSave(DiskSave(), agora_, 0, "You");

    const Json prefs = Json::parse(ReadBytes(dir_ / "prefs.json"));
    // Preferences have a file and a format of their own: the tag is "type" here and "__type" in
    // the save.
    EXPECT_EQ(prefs["som"], Json::parse(R"({"type": "int", "value": 1})"));
    EXPECT_EQ(prefs["sensibilidade"], Json::parse(R"({"type": "int", "value": 0})"));
    EXPECT_EQ(prefs["lingua"], Json::parse(R"({"type": "string", "value": "English"})"));

    EXPECT_EQ(Vars().cor.g, 0.678f);
    EXPECT_EQ(Vars().rivaisMortos, std::vector<int32_t>(120, 0));
    EXPECT_EQ(Vars().tipoGP, VariaveisDeJogo::TipoGP::Normal);
    // The bootstrap also sets engine state that is not in the save: the frame rate, a screen that
    // stays awake, and a volume of 1 to go with som at 1.
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(VariaveisDeJogoTest, FirstLaunchTakesTheSystemLanguageAndNamesThePlayerInIt) {
    struct Case {
        const char* system;
        const char* lingua;
        const char* nome;
    };
    // The last two are not among the interface languages, so the setting, the language in use and
    // the player's name all turn to English together. The names are given as UTF-8 bytes, which
    // keeps them independent of the encoding the compiler assumes.
    const Case cases[] = {
        {"Portuguese", "Portuguese", "Voc\xC3\xAA"},
        {"Hindi", "Hindi", "\xE0\xA4\x86\xE0\xA4\xAA"},
        {"Malay", "Malay", "Anda"},
        {"ChineseTraditional", "English", "You"},
        {"Polish", "English", "You"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        Wipe();
        // Set between the wipe and the boot: with no lingua stored, the bootstrap has only the
        // system language to go by.
        Localization::SetSystemLanguage(c.system);
        Boot();
        EXPECT_EQ(Preferences::Instance().GetString("lingua"), c.lingua);
        EXPECT_EQ(Localization::language(), c.lingua);
        EXPECT_EQ(DiskSave()["nome"]["value"], c.nome);
    }
}

TEST_F(VariaveisDeJogoTest, ASaveOfThisVersionIsLeftAsItIs) {
    Boot();
    const std::string save = ReadBytes(SavePath());
    const std::string prefs = ReadBytes(dir_ / "prefs.json");
    Relaunch();
    Boot();
    // The first boot made a write, so a 0 here shows that the count begins again with the relaunch
    // and that the second boot wrote nothing.
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(ReadBytes(SavePath()), save);
    EXPECT_EQ(ReadBytes(dir_ / "prefs.json"), prefs);
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Info, kRepairLine));
}

TEST_F(VariaveisDeJogoTest, OldSavesAreMigratedAndCompleted) {
    struct Case {
        const char* name;
        Json save;  // besides "carroAtual" 1 unless it names its own
        // Each entry is a pair of type tag and value, the form that both SaveText and ExpectKeys
        // take.
        Json expected;
        std::vector<std::string> absent;
    };
    // The old varskTotal goes once its double exists, while melhorDunveld stays beside its own.
    // Event keys are added as a group: a save that already has some of them does not get the
    // missing ones. The hovercraft depends on stage 6: without a level, stage 7 gives 1 and stage
    // 6 gives 0; a stored 0 becomes 1 at stage 8, and a stored 2 stays. Numbers such as 12.5 and
    // 33.25 are exact in binary, so float and double compare equal.
    const std::vector<Case> cases = {
        {"float total becomes a double under a new name",
         {{"varskTotal", {"float", 12.5}}},
         {{"varskTotalGrande", {"double", 12.5}}},
         {"varskTotal"}},
        {"car in use follows the current car",
         {{"carroAtual", {"int", 4}}},
         {{"carroEmUso", {"int", 4}}},
         {}},
        {"car in use is kept", {{"carroEmUso", {"int", 2}}}, {{"carroEmUso", {"int", 2}}}, {}},
        {"collected achievements start empty", {}, {{"achievsRecolhidos", {"List<int>", Json::array()}}}, {}},
        {"collected achievements are kept",
         {{"achievsRecolhidos", {"List<int>", {3, 1}}}},
         {{"achievsRecolhidos", {"List<int>", {3, 1}}}},
         {}},
        {"best distance becomes a double",
         {{"melhorDunveld", {"float", 33.25}}},
         {{"melhorDunveldGrande", {"double", 33.25}}, {"melhorDunveld", {"float", 33.25}}},
         {}},
        {"best distance as double is kept",
         {{"melhorDunveld", {"float", 1.0}}, {"melhorDunveldGrande", {"double", 50.5}}},
         {{"melhorDunveldGrande", {"double", 50.5}}},
         {}},
        {"event keys are added",
         {},
         {{"tickets", {"int", 5}},
          {"varskEvento", {"float", 0.0}},
          {"varskUltimoEvento", {"float", 0.0}},
          {"pegouEventoNovo", {"bool", false}},
          {"qualEventoNovo", {"int", 0}}},
         {}},
        {"event keys are kept",
         {{"tickets", {"int", 2}}, {"varskEvento", {"float", 3.5}}, {"qualEventoNovo", {"int", 4}}},
         {{"tickets", {"int", 2}}, {"varskEvento", {"float", 3.5}}, {"qualEventoNovo", {"int", 4}}},
         {"varskUltimoEvento", "pegouEventoNovo"}},
        {"hovercraft after stage 6", {{"faseAtual", {"int", 7}}}, {{"nivelHovercraft", {"int", 1}}}, {}},
        {"no hovercraft up to stage 6", {{"faseAtual", {"int", 6}}}, {{"nivelHovercraft", {"int", 0}}}, {}},
        {"no hovercraft without a stage", {}, {{"nivelHovercraft", {"int", 0}}}, {}},
        {"hovercraft 0 after stage 6 becomes 1",
         {{"faseAtual", {"int", 8}}, {"nivelHovercraft", {"int", 0}}},
         {{"nivelHovercraft", {"int", 1}}},
         {}},
        {"hovercraft 0 up to stage 6 stays",
         {{"faseAtual", {"int", 3}}, {"nivelHovercraft", {"int", 0}}},
         {{"nivelHovercraft", {"int", 0}}},
         {}},
        {"hovercraft level is kept",
         {{"faseAtual", {"int", 9}}, {"nivelHovercraft", {"int", 2}}},
         {{"nivelHovercraft", {"int", 2}}},
         {}},
        {"network id is kept", {{"idNetwork", {"string", "abc"}}}, {{"idNetwork", {"string", "abc"}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wipe();
        // Every case needs the current car, because a save without it takes another path: the
        // launch looks for a backup and, finding none, makes only part of the repairs.
        Json save = {{"carroAtual", {"int", 1}}};
        // Laid over the default, so a case that names its own carroAtual, such as 4, replaces the
        // 1.
        for (const auto& [key, entry] : c.save.items())
            save[key] = entry;
        WriteBytes(SavePath(), SaveText(save));
        Boot();
        // However many keys a launch adds or converts, they share one write.
        EXPECT_EQ(writes_, 1);
        ExpectKeys(c.expected, c.absent);
        const Json disk = DiskSave();
        // A new id cannot be foreseen, so only its shape is checked. The case that brings its own
        // id is left out, since "abc" has to stay although it is no GUID.
        if (!c.save.contains("idNetwork")) {
            EXPECT_TRUE(novo_save::PareceGuid(disk["idNetwork"]["value"].get<std::string>()));
        }
        EXPECT_FALSE(disk.contains("ouro")) << "a repaired save is no new save";
        EXPECT_FALSE(log_->Contains(engine::LogLevel::Info, kRepairLine));
    }
}

TEST_F(VariaveisDeJogoTest, AnExistingSaveSetsColourSoundAndLanguageWithoutWritingThem) {
    struct Case {
        const char* name;
        Json corAtual;       // null: absent
        const char* som;     // nullptr: not set
        const char* lingua;  // nullptr: not set
        Color cor;
        float volume;
        const char* language;
    };
    // The volume is 1 for som at 1 or 2, and 0 when som is 0 or was never set. A stored language
    // outside the interface languages shows as English. Without corAtual the same default colour
    // is expected in each case.
    const Case cases[] = {
        {"transparent colour shows opaque",
         {{"r", 0.25}, {"g", 0.5}, {"b", 0.75}, {"a", 0.0}},
         "1",
         "Portuguese",
         {0.25f, 0.5f, 0.75f, 1.0f},
         1.0f,
         "Portuguese"},
        {"no colour, no sound setting",
         nullptr,
         nullptr,
         "ChineseTraditional",
         {1.0f, 0.92156863f, 0.015686275f, 1.0f},
         0.0f,
         "English"},
        {"sound off", nullptr, "0", "Polish", {1.0f, 0.92156863f, 0.015686275f, 1.0f}, 0.0f, "English"},
        {"effects only", nullptr, "2", nullptr, {1.0f, 0.92156863f, 0.015686275f, 1.0f}, 1.0f, "German"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wipe();
        Json save = {{"carroAtual", {"int", 1}}};
        if (!c.corAtual.is_null()) save["corAtual"] = {"Color", c.corAtual};
        WriteBytes(SavePath(), SaveText(save));
        if (c.som) Preferences::Instance().SetInt("som", std::stoi(c.som));
        if (c.lingua) Preferences::Instance().SetString("lingua", c.lingua);
        // No case stores German, so it shows whether the bootstrap touched the language: only the
        // case without lingua keeps it.
        Localization::SetLanguage("German");
        Boot();
        EXPECT_EQ(Vars().cor.r, c.cor.r);
        EXPECT_EQ(Vars().cor.g, c.cor.g);
        EXPECT_EQ(Vars().cor.b, c.cor.b);
        EXPECT_EQ(Vars().cor.a, c.cor.a);
        EXPECT_EQ(engine::AudioListener::volume(), c.volume);
        EXPECT_EQ(Localization::language(), c.language);
        if (!c.corAtual.is_null()) {
            // Alpha 1 is for the colour in use only; the save keeps the 0 it came with.
            EXPECT_EQ(DiskSave()["corAtual"]["value"]["a"], 0.0);
        }
    }
}

TEST_F(VariaveisDeJogoTest, ASaveWithoutTheCurrentCarAndNoBackupOnlyGetsItsMigrations) {
    WriteBytes(SavePath(), SaveText({{"ouro", {"int", 5}}, {"varskTotal", {"float", 1.5}}}));
    Boot();
    EXPECT_EQ(writes_, 1);
    // Only part of the repairs run here. The totals, the best distance, the achievements and the
    // car in use are filled in, the last with 1 although no current car is stored, while the
    // network id, the event keys and the hovercraft level stay out.
    ExpectKeys({{"ouro", {"int", 5}},
                {"achievsRecolhidos", {"List<int>", Json::array()}},
                {"varskTotalGrande", {"double", 1.5}},
                {"carroEmUso", {"int", 1}},
                {"melhorDunveldGrande", {"double", 0.0}}},
               {"varskTotal", "idNetwork", "tickets", "nivelHovercraft", "carroAtual"});
    // The sound setting is not applied on this path. If it were, the missing som would give 0, as
    // it does in the next test.
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(VariaveisDeJogoTest, ASaveWithoutTheCurrentCarIsReplacedByItsBackupAndRepaired) {
    WriteBytes(SavePath(), SaveText({{"ouro", {"int", 5}}}));
    // The two amounts of ouro tell the files apart: 5 can only come from the save and 555 only
    // from the backup.
    WriteBytes(BackupPath(), SaveText({{"carroAtual", {"int", 3}}, {"ouro", {"int", 555}}}));
    Boot();
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    // The backup holds neither carroEmUso nor tickets. The 3 is copied from its carroAtual, which
    // shows that the repairs ran on the restored data.
    ExpectKeys({{"ouro", {"int", 555}}, {"carroEmUso", {"int", 3}}, {"tickets", {"int", 5}}});
    EXPECT_TRUE(DiskSave().contains("idNetwork"));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);  // the restored save had its sound setting applied
}

TEST_F(VariaveisDeJogoTest, FirstLaunchWithABackupRestoresItAndRepairsItLikeAnyOtherSave) {
    // There is no save file here, only a backup, and that must not be taken for a first launch.
    WriteBytes(BackupPath(),
               SaveText({{"carroAtual", {"int", 3}},
                         {"ouro", {"int", 555}},
                         {"faseAtual", {"int", 9}},
                         {"corAtual", {"Color", {{"r", 1.0}, {"g", 0.0}, {"b", 0.0}, {"a", 0.0}}}}}));
    Preferences::Instance().SetString("lingua", "French");
    Boot();
    // The restore and the repairs after it count as one write together.
    EXPECT_EQ(writes_, 1);
    EXPECT_FALSE(std::filesystem::exists(BackupPath()));
    // Stage 9 without a stored level gives hovercraft 1, by the same rule as for any old save. The
    // absent keys at the end show that no new save was laid over the restored one.
    ExpectKeys({{"ouro", {"int", 555}},
                {"carroEmUso", {"int", 3}},
                {"nivelHovercraft", {"int", 1}},
                {"tickets", {"int", 5}},
                {"melhorDunveldGrande", {"double", 0.0}}},
               {"gemas", "nome", "tempoGasolina"});
    EXPECT_TRUE(novo_save::PareceGuid(DiskSave()["idNetwork"]["value"].get<std::string>()));
    // The backup stores alpha 0, and the colour in use is made opaque as for an ordinary save.
    EXPECT_EQ(Vars().cor.a, 1.0f);
    EXPECT_EQ(Localization::language(), "French");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(VariaveisDeJogoTest, ASaveThatDoesNotParseFallsBackToItsBackupElseToANewSave) {
    enum class Backup { None, Good, Broken };
    struct Case {
        const char* name;
        Backup backup;
    };
    const Case cases[] = {
        {"no backup", Backup::None}, {"good backup", Backup::Good}, {"broken backup", Backup::Broken}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wipe();
        // Cut off after carroAtual, which is whole. That key must not be rescued, because a file
        // that fails to parse is not read in part.
        WriteBytes(SavePath(), R"({"carroAtual": {"__type": "int", "value": 1}, "ouro": )");
        if (c.backup == Backup::Good) {
            WriteBytes(BackupPath(), SaveText({{"carroAtual", {"int", 2}}, {"ouro", {"int", 555}}}));
        } else if (c.backup == Backup::Broken) {
            WriteBytes(BackupPath(), "{{");
        }
        Boot();
        // Expected in all three cases, so the line tells of the attempt and not of how it ended.
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, kRepairLine));
        EXPECT_EQ(writes_, 1);
        if (c.backup == Backup::Good) {
            EXPECT_FALSE(std::filesystem::exists(BackupPath()));
            ExpectKeys({{"ouro", {"int", 555}}, {"carroEmUso", {"int", 2}}, {"tickets", {"int", 5}}},
                       {"gemas"});
            EXPECT_TRUE(DiskSave().contains("idNetwork"));
        } else {
            // A broken backup counts as none, so both of these cases end in a complete new save.
            novo_save::ConfereNovoSave(DiskSave(), agora_, 0, "You");
        }
    }
}

TEST_F(VariaveisDeJogoTest, ADamagedSaveIsKeptBesideTheNewOneWithAnErrorLineAndAJournalEntry) {
    const std::string good = SaveText({{"carroAtual", {"int", 4}}, {"ouro", {"int", 9876}}});
    std::string flipped = good;
    // A changed digit would still parse as another number, so the byte to spoil is taken from just
    // before the value.
    flipped[flipped.find("9876") - 3] = '\x7f';  // inside the structure, not a value
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Some of these are not JSON at all; others, such as the array and the entry without its type,
    // parse but are no save. The last has 100000 nested brackets, which could use up the stack of
    // a parser that calls itself for each level; it has to end like any other damaged file.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"a flipped byte", flipped},
        {"junk", "\x89PNG\r\n\x1a\n not a save at all"},
        {"a JSON array", "[1, 2, 3]"},
        {"an entry without __type", R"({"carroAtual": {"value": 4}})"},
        {"invalid UTF-8", "{\"carro\xff\xfe\": {\"__type\": \"int\", \"value\": 4}}"},
        {"nested far too deep", "{\"carroAtual\": {\"__type\": \"int\", \"value\": " +
                                    std::string(100000, '[') + std::string(100000, ']') + "}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wipe();
        // Captures from after the wipe until the boot is over, so an entry found there belongs to
        // this launch.
        engine::Journal::StartCapture();
        WriteBytes(SavePath(), c.bytes);
        Boot();
        const auto journal = engine::Journal::Captured();
        engine::Journal::StopCapture();

        // The number is 1 in every case because Wipe() has emptied the folder.
        const std::filesystem::path kept = dir_ / (std::string(SaveGame::DefaultSaveFile) + ".damaged-1");
        // The copy is the file as it was found, damage included, and not what could be read from
        // it.
        EXPECT_EQ(ReadBytes(kept), c.bytes);
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "was kept as brimvale.es3.damaged-1"));
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, kRepairLine));
        bool journaled = false;
        for (const auto& line : journal)
            journaled = journaled || line.find("\"save_damaged\"") != std::string::npos;
        EXPECT_TRUE(journaled);
        // Then the start goes on as before: a new save.
        novo_save::ConfereNovoSave(DiskSave(), agora_, 0, "You");
    }
}

TEST_F(VariaveisDeJogoTest, DamagedCopiesAreNeverOverwrittenAndOnlyTheNewestThreeStay) {
    for (int launch = 1; launch <= 5; ++launch) {
        // Relaunch() and not Wipe(), because the copies of earlier launches have to stay for the
        // numbers to go on.
        Relaunch();
        // Each launch gets its own text, so that a copy can be matched to the launch that made it.
        WriteBytes(SavePath(), "broken " + std::to_string(launch));
        Boot();
    }
    const std::string stem = dir_.string() + "/" + SaveGame::DefaultSaveFile + ".damaged-";
    // Five launches make copies 1 to 5. The numbers keep rising and are not used again, so the two
    // lowest are the oldest and the ones to go.
    for (int n = 1; n <= 2; ++n)
        EXPECT_FALSE(std::filesystem::exists(stem + std::to_string(n))) << n;
    for (int n = 3; n <= 5; ++n)
        EXPECT_EQ(ReadBytes(stem + std::to_string(n)), "broken " + std::to_string(n)) << n;
}

TEST_F(VariaveisDeJogoTest, TheLineOfTheRepairCarriesTheReason) {
    WriteBytes(SavePath(), "[1, 2]");
    Boot();
    bool found = false;
    for (const auto& record : log_->Records()) {
        // With 0 as its position, rfind looks at the start of the message only, which makes this a
        // test for a prefix. A message longer than the prefix carries a reason after it.
        if (record.level == engine::LogLevel::Info && record.message.rfind(kRepairLine, 0) == 0) {
            found = record.message.size() > std::string(kRepairLine).size();
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(VariaveisDeJogoTest, ASecondCopyDestroysItsWholeObjectAndTheFirstIsKeptAcrossLoads) {
    engine::SceneManager::RegisterScene("Menu", [] {});
    Boot();
    VariaveisDeJogo* first = &Vars();
    // Moves both settings away from the bootstrap's values, so that the checks below show the
    // second copy setting them again before it goes.
    engine::Application::SetTargetFrameRate(30);
    engine::Screen::setSleepTimeout(engine::SleepTimeout::SystemSetting);

    engine::GameObject& copy = engine::GameObject::Create("Copia");
    copy.AddComponent<VariaveisDeJogo>();
    engine::Ref<engine::GameObject> copyRef(copy);
    Frame();
    // The reference is to the object and not to the component, so an empty one shows that the
    // whole object was destroyed.
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(VariaveisDeJogo::Instance.get(), first);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(writes_, 1);

    // The boot scene preloads "Menu" and holds it back until the start-up gate opens: release it here.
    ASSERT_TRUE(GerenciaTempo::Instance);
    auto menu = GerenciaTempo::Instance->menuSceneLoadOperation();
    ASSERT_TRUE(menu);
    menu->setAllowSceneActivation(true);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Menu");
    // The same pointer after the change of scene means that the object was carried over and not
    // built again.
    EXPECT_EQ(VariaveisDeJogo::Instance.get(), first);
    const int writesWithMenu = writes_;  // the menu's own objects (fuel, wallets) may save as they start

    engine::SceneManager::LoadScene(game::kFirstScene);  // the boot scene again: its copy goes
    Frames(2);
    EXPECT_EQ(VariaveisDeJogo::Instance.get(), first);
    // Counts the components as well, which would catch a copy that never became Instance but
    // stayed alive.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<VariaveisDeJogo>().size(), 1u);
    EXPECT_EQ(writes_, writesWithMenu);  // the second copy bootstraps nothing
}

// Needs no fixture: the choice depends on the text passed in, so no engine is started.
TEST(VariaveisDeJogoLanguage, InterfaceLanguageTable) {
    // Names have to match exactly, capitals included, so "portuguese" becomes English. So do the
    // empty text and the names with no interface language of their own.
    const std::pair<const char*, const char*> cases[] = {
        {"English", "English"},
        {"Portuguese", "Portuguese"},
        {"Spanish", "Spanish"},
        {"French", "French"},
        {"German", "German"},
        {"Italian", "Italian"},
        {"Indonesian", "Indonesian"},
        {"Russian", "Russian"},
        {"Dutch", "Dutch"},
        {"Japanese", "Japanese"},
        {"Korean", "Korean"},
        {"Arabic", "Arabic"},
        {"Turkish", "Turkish"},
        {"Norwegian", "Norwegian"},
        {"Finnish", "Finnish"},
        {"Hindi", "Hindi"},
        {"Vietnamese", "Vietnamese"},
        {"Malay", "Malay"},
        {"ChineseSimplified", "English"},
        {"ChineseTraditional", "English"},
        {"Polish", "English"},
        {"", "English"},
        {"portuguese", "English"},
    };
    for (const auto& [stored, language] : cases)
        EXPECT_EQ(VariaveisDeJogo::LinguaDaInterface(stored), language) << stored;
}

}  // namespace
