#include "sdk/analytics/SessionSaveDataController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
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
        SaveData = SessionSaveData::Parse(bytes).value_or(SessionSaveData{});
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Analytics] Could not load the session record");
    }
}

bool SessionSaveDataController::Save() const {
    std::string text;
    engine::JsonText::AppendValue(text, engine::ToJson(SaveData));
    std::string error;
    const std::string path = SaveFilePath();
    if (!engine::AtomicFile::Write(path, text, &error)) {
        engine::WriteFailureLog::Failed(path, std::string("[Analytics] ") + FileName, error);
        return false;
    }
    engine::WriteFailureLog::Succeeded(path, std::string("[Analytics] ") + FileName);
    return true;
}

}  // namespace Zendrel::Analytics
