/*
 * Checks the translated texts against the keys the source asks for. ListKeys runs the
 * key-gathering script as a child process and sorts its output into keys and problems;
 * ShippedTables loads and parses one table per language. Two tests run the script on small source
 * trees written to a temporary directory, to pin down what it reports. The last two turn to the
 * real tree: one compares the tables with the script's keys, the other compares translations with
 * their English text.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Localization.h"
#include "engine/ui/LocalizationTable.h"

namespace fs = std::filesystem;
using engine::Localization;
using engine::LocalizationTable;

namespace {

// The build passes the source tree's path in as a macro; the script and the tables are found from
// it.
const fs::path kSource = BRIMVALE_SOURCE_DIR;

struct KeyList {
    std::set<std::string> keys;
    std::string problems;  // what the script wrote besides keys
    // Stays at -1 when the script could not be started, a value that no exit status can be
    // confused with.
    int status = -1;
};

// The key gatherer's answer for a tree: its keys (or strings with --mentioned) and its exit status.
KeyList ListKeys(const fs::path& root, const std::string& mode = {}) {
    // The quotes keep a path with spaces in one piece, mode stays unquoted so that an empty one
    // adds no argument, and 2>&1 brings the error messages into the same pipe.
    const std::string command = "python3 '" + (kSource / "scripts" / "localization-keys").string() +
                                "' --root '" + root.string() + "' " + mode + " 2>&1";
    KeyList list;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return list;
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, so the exit code has to be extracted from it. A script ended
    // by a signal gives -1.
    list.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // A line without a space is taken as a key and any other line as a message. With
        // --mentioned a string that contains spaces lands in problems too, which is why the tests
        // judge success by status and not by an empty problems.
        if (line.find(' ') == std::string::npos && !line.empty()) {
            list.keys.insert(line);
        } else {
            list.problems += line + "\n";
        }
    }
    return list;
}

std::map<std::string, LocalizationTable::Texts> ShippedTables() {
    std::map<std::string, LocalizationTable::Texts> tables;
    for (std::string_view language : Localization::kLanguages) {
        // Binary mode keeps the bytes as they stand in the file, line breaks included.
        std::ifstream in(kSource / "data" / "localization" / (std::string(language) + ".json"),
                         std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        LocalizationTable::Parsed parsed = LocalizationTable::Parse(bytes.str());
        // A fatal ASSERT needs a function that returns void; EXPECT also lets the loop go on and
        // report the remaining languages.
        EXPECT_TRUE(parsed.error.empty()) << language << ": " << parsed.error;
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(parsed.duplicates.empty())
            << language << " gives a key twice: " << parsed.duplicates.front();
        EXPECT_EQ(parsed.skipped, 0u) << language << " holds members that are not texts";
        tables.emplace(language, std::move(parsed.texts));
    }
    return tables;
}

class KeyListTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brimvale-keys-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. root_
        // is set only once the directory exists.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // This form reports a failed removal through ec instead of throwing out of the teardown.
        fs::remove_all(root_, ec);
    }
    void Write(const fs::path& relative, const std::string& text) const {
        // An ofstream does not create missing directories, so they are made first.
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    fs::path root_;
};

}  // namespace

// The gatherer follows a key through the builders that pass it on, takes both sides of a choice, expands a
// known family, and ignores the strings around it (object names, texts built onto a key's text).
TEST_F(KeyListTest, KeysAreFoundThroughHelpersChoicesAndFamilies) {
    Write("game/scenes/Tela.cpp", R"(
namespace {
Label& Rotulo(Transform& pai, const char* nome, const char* chave) {
    auto& l = Texto(pai, nome);
    l.gameObject().AddComponent<Localize>().setKey(chave);  // "naoEChave" in a comment
    return l;
}
void Linha(Transform& pai, const char* nome, const std::string& titulo, int n) { Rotulo(pai, nome, titulo.c_str()); }
}  // namespace
void Constroi(Transform& t, bool on) {
    Rotulo(t, "Titulo", "tituloTela");
    Linha(t, "Linha", "linhaTela", 3);
    Texto(t, "Nome").setText(engine::Localization::Get(on ? "ligado" : "desligado") + " " + Get("x"));
    Texto(t, "Drone").setText(Localization::Get("drone" + std::to_string(3)));
    Texto(t, "Fase").setText(std::to_string(2) + "/10: " + Localization::Format("special_lvl", 1));
}
)");
    const KeyList asked = ListKeys(root_);
    EXPECT_EQ(asked.status, 0) << asked.problems;
    // The source asks for drone 3, yet drone1 to drone9 are expected because the family is
    // expanded as a whole. The object names, the "/10: " fragment and the argument of the
    // unqualified Get are not keys.
    std::set<std::string> expected = {"tituloTela", "linhaTela", "ligado", "desligado", "special_lvl"};
    for (int n = 1; n <= 9; ++n)
        expected.insert("drone" + std::to_string(n));
    EXPECT_EQ(asked.keys, expected);

    // With --mentioned, ordinary literals such as object names count as well, but text inside a
    // comment still does not.
    const KeyList mentioned = ListKeys(root_, "--mentioned");
    EXPECT_TRUE(mentioned.keys.count("Titulo"));
    EXPECT_FALSE(mentioned.keys.count("naoEChave"));
}

TEST_F(KeyListTest, AKeyBuiltFromAnUnlistedPrefixIsAnError) {
    Write("game/Alerta.cpp",
          R"(void F(int n) { Label().setText(Localization::Get("novaFamilia" + std::to_string(n))); })");
    const KeyList asked = ListKeys(root_);
    EXPECT_EQ(asked.status, 1);
    EXPECT_NE(asked.problems.find("game/Alerta.cpp:1"), std::string::npos) << asked.problems;
    EXPECT_NE(asked.problems.find("\"novaFamilia\""), std::string::npos) << asked.problems;
}

// Every key the game asks for has a text in all twenty tables, every table holds the same keys, and a key
// that no source or data file names anywhere is dead.
TEST(LocalizationTables, EveryKeyAskedForIsInEveryTableAndNoneIsDead) {
    const KeyList asked = ListKeys(kSource);
    ASSERT_EQ(asked.status, 0) << asked.problems;
    // Guards the loops below: a gatherer that found next to nothing would let them pass without
    // checking much.
    ASSERT_GT(asked.keys.size(), 300u);
    const KeyList mentioned = ListKeys(kSource, "--mentioned");
    ASSERT_EQ(mentioned.status, 0) << mentioned.problems;

    const auto tables = ShippedTables();
    const auto& english = tables.at("English");
    for (const auto& [language, table] : tables) {
        for (const std::string& key : asked.keys)
            EXPECT_TRUE(table.count(key)) << language << " lacks \"" << key << "\"";
        for (const auto& [key, text] : table) {
            // The second list covers keys that are named somewhere without being asked for in a
            // form the gatherer follows.
            EXPECT_TRUE(asked.keys.count(key) || mentioned.keys.count(key))
                << language << ": nothing asks for \"" << key << "\"";
            EXPECT_TRUE(english.count(key)) << language << ": \"" << key << "\" is not in English";
            EXPECT_FALSE(text.empty()) << language << ": \"" << key << "\" is empty";
        }
        // Together with the check that the table's keys are all in English, equal sizes mean equal
        // key sets.
        EXPECT_EQ(table.size(), english.size()) << language;
    }
}

// What the code puts into a text ("##" for a target, "{0}" for a level), the numbers of the rules, the game's
// name and the line breaks (the Arabic line order and the balloons depend on them) survive translation.
TEST(LocalizationTables, TranslationsKeepPlaceholdersNumbersNamesAndLines) {
    const std::regex slot(R"(##|\{\d+\})");
    const std::regex number(R"(\d+)");
    // A multiset keeps repeats but not order: a text with "##" twice needs it twice in
    // translation, wherever it stands.
    auto all = [](const std::string& text, const std::regex& re) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    const auto tables = ShippedTables();
    for (const auto& [key, reference] : tables.at("English")) {
        const auto slots = all(reference, slot);
        // Digits inside a slot count here too: "{0}" gives the slot "{0}" and the number "0".
        const auto numbers = all(reference, number);
        for (const auto& [language, table] : tables) {
            const auto it = table.find(key);
            if (it == table.end()) continue;  // the coverage test names it
            const std::string& text = it->second;
            EXPECT_EQ(all(text, slot), slots) << language << " \"" << key << "\": " << text;
            const auto have = all(text, number);
            // Looser than the slots: each number must be present, but a translation may hold
            // further numbers or repeat one a different number of times.
            for (const std::string& n : numbers)
                EXPECT_TRUE(have.count(n)) << language << " \"" << key << "\" lost " << n << ": " << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                      std::count(reference.begin(), reference.end(), '\n'))
                << language << " \"" << key << "\": " << text;
            EXPECT_EQ(text.find("brimvale") != std::string::npos,
                      reference.find("brimvale") != std::string::npos)
                << language << " \"" << key << "\": " << text;
        }
    }
}
