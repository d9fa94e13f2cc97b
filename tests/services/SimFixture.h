#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Journal.h"
#include "services/Services.h"
#include "services/ServicesConfig.h"

// A fresh engine, an empty services registry, a temporary data folder and the journal captured.
class SimTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() /
                  ("brimvale-sim-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        services::Services::Reset();
        services::ServicesConfig::Reset();
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        services::Services::Reset();
        services::ServicesConfig::Reset();
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Frames of 1/60 s until `seconds` have passed.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The captured journal lines of one kind.
    std::vector<nlohmann::ordered_json> Journaled(const std::string& kind) const {
        std::vector<nlohmann::ordered_json> out;
        for (const auto& line : engine::Journal::Captured()) {
            auto json = nlohmann::ordered_json::parse(line);
            if (json["kind"] == kind) out.push_back(json);
        }
        return out;
    }

    std::filesystem::path folder_;
};
