#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Journal.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Http.h"
#include "engine/storage/Settings.h"
#include "game/foundation/GerenciaTempo.h"
#include "game/foundation/HeldHttpTransport.h"
#include "game/foundation/RemoteDefaultsFixture.h"
#include "game/foundation/SaveFolderFixture.h"
#include "game/foundation/ServerTime.h"
#include "sdk/notifications/LocalNotificationsManager.h"
#include "services/PlayerServices.h"
#include "services/ServicesConfig.h"
#include "services/SimLocalNotificationsService.h"

// The menu's live operations without the menu: a temporary save, the shipped settings, a trusted clock the
// test brings online (or not), the simulated device's notifications, remote values from the test only, and
// the journal captured. The device clock reads 2026-01-01 12:00 UTC, a Thursday, with no local offset.
class LiveOpsTest : public SaveFolderTest {
  protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Settings::SetFolder(std::filesystem::path(BRIMVALE_SOURCE_DIR) / "data" / "settings");
        services::ServicesConfig::Reset();
        services::PlayerServices::Reset();
        ServerTime::ResetForTests();
        Zendrel::LocalNotifications::LocalNotificationsManager::ResetInstanceForTests();
        transport_ = std::make_shared<HeldHttpTransport>();
        engine::Http::SetTransport(transport_);
        engine::SceneManager::RegisterScene("Menu", [] {});
        clock_->SetUtcTicks(Utc("2026-01-01T12:00:00Z").Ticks());
        device_ = services::SimLocalNotificationsService::Create();
        services::PlayerServices::SetLocalNotifications(device_);
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        engine::Journal::StopCapture();
        Zendrel::LocalNotifications::LocalNotificationsManager::ResetInstanceForTests();
        SaveFolderTest::TearDown();
        engine::Http::SetTransport(nullptr);
        device_.reset();
        services::PlayerServices::Reset();
        ServerTime::ResetForTests();
    }

    static engine::DateTime Utc(const char* iso) { return *engine::DateTime::ParseIso8601(iso); }

    // The kept clock object, with trusted time when `online` (the device's own, or `horasAtras` behind it),
    // and the menu open.
    void Clock(bool online, double horasAtras = 0.0) {
        engine::GameObject::Create("GerenciaTempo").AddComponent<GerenciaTempo>();
        Frame();
        if (online) {
            transport_->Answer(200, engine::DateTime::UtcNow().AddHours(-horasAtras).ToWebDateString());
        } else {
            transport_->Fail(engine::HttpResult::ConnectionError);
        }
        GerenciaTempo::Instance->menuSceneLoadOperation()->setAllowSceneActivation(true);
        Frames(3);
        ASSERT_EQ(engine::SceneManager::activeSceneName(), "Menu");
        ASSERT_EQ(GerenciaTempo::Instance->offline(), !online);
    }

    std::vector<Json> Journaled(const std::string& kind) const {
        std::vector<Json> out;
        for (const auto& line : engine::Journal::Captured()) {
            auto json = Json::parse(line);
            if (json["kind"] == kind) out.push_back(json);
        }
        return out;
    }

    std::shared_ptr<HeldHttpTransport> transport_;
    std::shared_ptr<services::SimLocalNotificationsService> device_;
};
