#include "sdk/ads/AdsSaveDataController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

namespace Zendrel::Ads {
namespace {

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
                throw std::runtime_error("Could not read " + std::string(FileName) + ": " + error);
            case engine::AtomicFile::ReadStatus::Ok:
                break;
        }
        const auto json = nlohmann::ordered_json::parse(bytes);
        AdsSaveData read;
        if (!json.is_null()) engine::FromJson(json, read);
        read.InterstitialImpressions = std::max(read.InterstitialImpressions, 0);
        read.RewardedImpressions = std::max(read.RewardedImpressions, 0);
        _saveData = read;
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Ads] Could not load the ad impression counts");
    }
}

void AdsSaveDataController::Flush() {
    if (!_dirty) return;
    try {
        std::string text;
        engine::JsonText::AppendValue(text, engine::ToJson(_saveData));
        std::string error;
        if (!engine::AtomicFile::Write(SaveFilePath(), text, &error)) {
            throw std::runtime_error("Could not write " + std::string(FileName) + ": " + error);
        }
        _dirty = false;
    } catch (...) {
        engine::Log::Exception(std::current_exception(), "[Ads] Could not save the ad impression counts");
    }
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
