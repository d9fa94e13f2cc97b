/*
 * Checks that Settings::Load hands back a usable struct whatever the file holds: defaults come
 * from the member initialisers, a readable file overrides them, and a damaged file or a refused
 * name gives the defaults plus one logged error. The fixture points the static settings folder at
 * a temporary one and captures the log, so tests can count what was reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/storage/support/StorageTestFiles.h"

namespace {

using engine::JsonField;
using engine::Settings;
using storage_test::TempFolder;
using storage_test::WriteBytes;
using testing::HasSubstr;

// The initialisers are the defaults the tests expect back, and the JSON names differ from the C++
// names on purpose of the lookup: only the names in JsonFields are read.
struct TrafficSettings {
    int maxCars = 12;
    float spawnSeconds = 1.5f;
    std::vector<std::string> models = {"Carro-1"};
    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"max_cars", &TrafficSettings::maxCars},
                          JsonField{"spawn_seconds", &TrafficSettings::spawnSeconds},
                          JsonField{"models", &TrafficSettings::models}};
    }
};

class SettingsTest : public testing::Test {
  protected:
    // The settings folder is static state, so the earlier one is kept here and put back by the
    // destructor.
    SettingsTest() {
        previous_ = Settings::Folder();
        std::filesystem::create_directories(dir / "settings");
        Settings::SetFolder(dir / "settings");
    }
    ~SettingsTest() override { Settings::SetFolder(previous_); }

    TempFolder dir;
    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    engine::ScopedLogSink scoped{log};

  private:
    std::filesystem::path previous_;
};

TEST_F(SettingsTest, MissingFileGivesTheCompiledDefaultsQuietly) {
    const auto s = Settings::Load<TrafficSettings>("traffic");
    EXPECT_EQ(s.maxCars, 12);
    EXPECT_EQ(s.models, std::vector<std::string>{"Carro-1"});
    EXPECT_TRUE(log->Records().empty());
}

TEST_F(SettingsTest, FileMembersOverrideMissingOnesKeepDefaultsUnknownOnesAreIgnored) {
    // "maxCars" is the C++ name and not the JSON one, so its 1 must be ignored like "colour" and
    // leave the 30 in place.
    WriteBytes(dir / "settings" / "traffic.json", R"({"max_cars": 30, "colour": "red", "maxCars": 1})");
    const auto s = Settings::Load<TrafficSettings>("traffic");
    EXPECT_EQ(s.maxCars, 30);
    EXPECT_EQ(s.spawnSeconds, 1.5f);
    EXPECT_EQ(s.models, std::vector<std::string>{"Carro-1"});
    EXPECT_EQ(Settings::PathOf("traffic"), dir / "settings" / "traffic.json");
}

TEST_F(SettingsTest, BadFilesAreLoggedWithTheFileAndWhatWasWrongAndGiveDefaults) {
    // In the last row max_cars is valid and only models[1] is wrong, yet the result must be 12 and
    // not 30: one bad member discards the whole file.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"max_cars": 30,)", "parse error"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"max_cars": 30, "models": ["a", 2]})", "member 'models[1]': expected a string"},
    };
    for (const auto& [bytes, fragment] : cases) {
        // Emptied for each row so that the count of one error belongs to this file alone.
        log->Clear();
        WriteBytes(dir / "settings" / "traffic.json", bytes);
        const auto s = Settings::Load<TrafficSettings>("traffic");
        EXPECT_EQ(s.maxCars, 12) << bytes;
        ASSERT_EQ(log->Count(engine::LogLevel::Error), 1u) << bytes;
        const std::string message = log->Records().front().message;
        EXPECT_THAT(message, HasSubstr("traffic.json"));
        EXPECT_THAT(message, HasSubstr(fragment));
    }
}

TEST_F(SettingsTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // A real, readable file outside the settings folder. Getting 12 and not 99 shows that
    // "../secret" did not reach it.
    WriteBytes(dir / "secret.json", R"({"max_cars": 99})");
    for (const char* name : {"../secret", "sub/secret", "/etc/passwd", ".hidden", "", "a..b", "x\\y"}) {
        log->Clear();
        EXPECT_EQ(Settings::PathOf(name), std::nullopt) << name;
        EXPECT_EQ(Settings::Load<TrafficSettings>(name).maxCars, 12) << name;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << name;
    }
}

}  // namespace
