/*
 * Keeps the impression counts in memory and moves them to and from their JSON file. Construction
 * loads the file, the increments change memory and set _dirty, and Flush writes to disk, so counts
 * added since the last successful flush exist only in memory.
 */
#include "sdk/ads/AdsSaveDataController.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/WriteFailureLog.h"

namespace Zendrel::Ads {
namespace {

// Adding one to the largest int32_t would be signed overflow, which is undefined behaviour.
void Increment(int32_t& count) {
    if (count < std::numeric_limits<int32_t>::max()) ++count;
}

}  // namespace

AdsSaveDataController::AdsSaveDataController() {
    Load();
}

std::string AdsSaveDataController::SaveFilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FileName).string();
}

void AdsSaveDataController::Load() {
    try {
        std::string bytes;
        std::string error;
        switch (engine::AtomicFile::Read(SaveFilePath(), bytes, &error)) {
            case engine::AtomicFile::ReadStatus::Missing:
                _saveData = AdsSaveData{};
                return;
            case engine::AtomicFile::ReadStatus::Failed:
                // Thrown to reach the catch below, so a read failure is logged the same way as a
                // parse failure.
                throw std::runtime_error("Could not read " + std::string(FileName) + ": " + error);
            case engine::AtomicFile::ReadStatus::Ok:
                break;
        }
        // Assigned only once the parse has succeeded, so malformed text leaves the earlier counts
        // in place.
        _saveData = AdsSaveData::Parse(bytes).value_or(AdsSaveData{});
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Ads] Could not load the ad impression counts");
    }
}

void AdsSaveDataController::Flush() {
    if (!_dirty) return;
    std::string text;
    engine::JsonText::AppendValue(text, engine::ToJson(_saveData));
    std::string error;
    const std::string path = SaveFilePath();
    // A full disk is logged once, not at every pause, until a write gets through again.
    if (!engine::AtomicFile::Write(path, text, &error)) {
        engine::WriteFailureLog::Failed(path, std::string("[Ads] ") + FileName, error);
        return;
    }
    engine::WriteFailureLog::Succeeded(path, std::string("[Ads] ") + FileName);
    // Cleared only after a successful write; the early return above leaves the flag set for the
    // next flush.
    _dirty = false;
}

void AdsSaveDataController::IncrementInterstitialImpressions() {
    Increment(_saveData.InterstitialImpressions);
    _dirty = true;
}

void AdsSaveDataController::IncrementRewardedImpressions() {
    Increment(_saveData.RewardedImpressions);
    _dirty = true;
}

}  // namespace Zendrel::Ads
