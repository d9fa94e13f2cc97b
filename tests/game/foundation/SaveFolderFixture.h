#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/render/Screen.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/WriteFailureLog.h"
#include "engine/ui/Localization.h"
#include "game/foundation/SaveGame.h"

// A fresh engine over a temporary data folder: preferences bound there, the shipped localisation tables, an
// English device, no save facade yet, and a count of save-file writes.
class SaveFolderTest : public EngineTest {
  protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brimvale-savefolder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        EngineTest::SetUp();
    }
    // Every launch finds the same folder: the facade opens its save there anew.
    void StartEngine() override {
        SaveGame::ResetForTests();
        EngineTest::StartEngine();
        engine::Application::SetDataPaths(dir_.string(), (dir_ / "cache").string());
        engine::Preferences::Bind(dir_ / "prefs.json");
        engine::Localization::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "localization");
        engine::Localization::SetSystemLanguage("English");
        writes_ = 0;
        engine::SaveFile::SetWriteListener([this](const std::filesystem::path&, size_t) { ++writes_; });
    }
    void TearDown() override {
        engine::BackgroundWriter::Flush();  // nothing of this test lands in the next one
        SaveGame::ResetForTests();
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A frame, then the background writer catches up, so that tests see the disk as the frame left it.
    void Frame(double dt = 1.0 / 60.0) {
        EngineTest::Frame(dt);
        engine::BackgroundWriter::Flush();
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }

    std::filesystem::path SavePath() const { return dir_ / SaveGame::DefaultSaveFile; }
    std::filesystem::path BackupPath() const {
        return dir_ / (std::string(SaveGame::DefaultSaveFile) + ".bac");
    }

    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A save file in the on-disk layout from {key: [tag, value]}, written without the code under test.
    static std::string SaveText(const Json& entries) {
        Json file = Json::object();
        for (const auto& [key, entry] : entries.items())
            file[key] = Json{{"__type", entry[0]}, {"value", entry[1]}};
        return file.dump();
    }
    // The file on disk as parsed JSON (null when missing).
    Json DiskSave() const {
        if (!std::filesystem::exists(SavePath())) return nullptr;
        return Json::parse(ReadBytes(SavePath()));
    }

    std::filesystem::path dir_;
    int writes_ = 0;
};
