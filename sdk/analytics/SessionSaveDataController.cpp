/*
 * Keeps the session record in step with its JSON file. Construction loads the file into the public
 * SaveData, callers change that field directly, and Save queues the result for the background
 * writer. Loading first waits for the writer, so a save followed by a new controller reads the
 * newer text.
 */
#include "sdk/analytics/SessionSaveDataController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/WriteFailureLog.h"

namespace Zendrel::Analytics {

SessionSaveDataController::SessionSaveDataController() {
    Load();
}

std::string SessionSaveDataController::SaveFilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FileName).string();
}

void SessionSaveDataController::Load() {
    // A write of the record still on its way would be read as the older file.
    engine::BackgroundWriter::WaitIdle();
    try {
        std::string bytes;
        std::string error;
        switch (engine::AtomicFile::Read(SaveFilePath(), bytes, &error)) {
            case engine::AtomicFile::ReadStatus::Missing:
                SaveData = SessionSaveData{};
                return;
            case engine::AtomicFile::ReadStatus::Failed:
                throw std::runtime_error("Could not read " + std::string(FileName) + ": " + error);
            case engine::AtomicFile::ReadStatus::Ok:
                break;
        }
        // Assigned only after parsing succeeds, so a throw leaves the previous record untouched.
        SaveData = SessionSaveData::Parse(bytes).value_or(SessionSaveData{});
    } catch (...) {
        // Swallowed here so that a bad file cannot make the constructor throw; a new controller
        // then goes on with zeros.
        engine::Log::Exception(std::current_exception(), "[Analytics] Could not load the session record");
    }
}

engine::BackgroundWriter::Pending SessionSaveDataController::Save() const {
    std::string text;
    // Serialized on the calling thread, so changes made to SaveData after this call are not part
    // of this write.
    engine::JsonText::AppendValue(text, engine::ToJson(SaveData));
    // The completion holds its own copy of the path and does not need this controller to be alive.
    const std::string path = SaveFilePath();
    // Written at start-up: off the main thread, so the first frames do not wait for fsync.
    return engine::BackgroundWriter::Write(
        path, std::move(text), [path](const engine::BackgroundWriter::Result& r) {
            if (r.ok) {
                engine::WriteFailureLog::Succeeded(path, std::string("[Analytics] ") + FileName);
            } else {
                engine::WriteFailureLog::Failed(path, std::string("[Analytics] ") + FileName, r.error);
            }
        });
}

}  // namespace Zendrel::Analytics
