#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "HeldHttpTransport.h"
#include "engine/core/EngineFixture.h"
#include "engine/net/Http.h"
#include "engine/storage/Settings.h"
#include "engine/text/DateTime.h"
#include "game/foundation/ServerTime.h"
#include "services/ServicesConfig.h"

// A fresh engine whose HTTP requests wait for the test, the shipped settings, and a fresh trusted-time
// client. The device clock starts at 1994-11-06 08:49:30 UTC, a Sunday.
class TrustedTimeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock_->SetUtcTicks(Utc("1994-11-06T08:49:30Z").Ticks());
    }
    void StartEngine() override {
        EngineTest::StartEngine();
        engine::Settings::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "settings");
        services::ServicesConfig::Reset();
        transport_ = std::make_shared<HeldHttpTransport>();
        engine::Http::SetTransport(transport_);
        ServerTime::ResetForTests();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ServerTime::ResetForTests();
        services::ServicesConfig::Reset();
    }

    static engine::DateTime Utc(const char* iso) { return *engine::DateTime::ParseIso8601(iso); }
    // Moves the device clock without running a frame.
    void ClockForward(double seconds) { clock_->Advance(seconds); }
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::shared_ptr<HeldHttpTransport> transport_;
};
