/*
 * Gives scheduler tests a private world: a temporary folder, a set clock, a fixed random seed and
 * a simulated device. A test writes its record and remote values, calls M() to create the
 * scheduler on the device, and reads the outcome through Hours, Journaled or Kinds. The scheduler,
 * services and settings folder are shared by the whole process, so SetUp and TearDown both reset
 * them. The provider class lets a test decide what the scheduler is told and counts how often it
 * is asked.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Journal.h"
#include "engine/math/Random.h"
#include "engine/storage/Settings.h"
#include "engine/text/DateTime.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/notifications/LocalNotificationsManager.h"
#include "sdk/remoteconfig/RemoteConfigComposition.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/PlayerServices.h"
#include "services/ServicesConfig.h"
#include "services/SimLocalNotificationsService.h"

// A provider whose answer the test sets; it may be told to throw.
class FakeProvider : public Zendrel::LocalNotifications::ILocalNotificationProvider {
  public:
    std::vector<Zendrel::LocalNotifications::Notification> GetNotifications() override {
        // Counted before the throw, so a failed question counts as well.
        ++asked;
        if (fail) throw std::runtime_error("provider broke");
        return notifications;
    }
    // One notification on "chan" due after `hours`.
    FakeProvider& At(double hours, bool foreground = false) {
        Zendrel::LocalNotifications::Notification n;
        // Title, icons, badge, style and group stay unset, so the scheduler has to fill them in.
        // std::to_string writes six decimals: 10 gives "at 10.000000".
        n.Text = "at " + std::to_string(hours);
        n.ChannelId = "chan";
        n.TimeToShow = engine::TimeSpan::FromHours(hours);
        n.ShowInForeground = foreground;
        notifications.push_back(n);
        // Returning the provider allows chains such as At(5, true).At(6, false).
        return *this;
    }

    std::vector<Zendrel::LocalNotifications::Notification> notifications;
    bool fail = false;
    int asked = 0;
};

// A temporary data and settings folder, the simulated device's notifications, remote configuration from the
// values given only, and no scheduler until a test asks for it.
class NotificationsTest : public EngineTest {
  protected:
    using Json = nlohmann::ordered_json;
    using Manager = Zendrel::LocalNotifications::LocalNotificationsManager;
    using Posted = services::SimLocalNotificationsService::Posted;

    void SetUp() override {
        EngineTest::SetUp();
        std::random_device rd;
        // The random name keeps test processes that run side by side out of each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("brimvale-notif-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "settings");
        engine::Application::Reset();
        engine::Application::SetDataPaths(dir_.string(), (dir_ / "cache").string());
        engine::Settings::SetFolder(dir_ / "settings");
        services::ServicesConfig::Reset();
        services::PlayerServices::Reset();
        Zendrel::Core::ApplicationUtils::ResetForTests();
        Manager::ResetInstanceForTests();
        // Fixes the order in which reminder texts are drawn, unless a test seeds again.
        engine::Random::SeedAll(7);
        clock_->SetUtcTicks(engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
        // Starts with no remote values, so the record decides until a test calls Remote itself.
        Remote({});
        engine::Journal::StartCapture();
    }
    void TearDown() override {
        engine::Journal::StopCapture();
        // The scheduler goes first, while the device and the services it was made with are still
        // there.
        Manager::ResetInstanceForTests();
        sim_.reset();
        services::PlayerServices::Reset();
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory({});
        Zendrel::Core::ApplicationUtils::ResetForTests();
        // Points the settings away from the temporary folder before that folder is deleted.
        engine::Settings::SetFolder("data/settings");
        EngineTest::TearDown();
        std::error_code ec;
        // With an error code the removal doesn't throw, so a file still in use can't fail the
        // test.
        std::filesystem::remove_all(dir_, ec);
    }

    // The settings record of this test (none written: no record).
    void Record(const Json& record) {
        // Opening the stream empties the file, so a second call replaces the record. The temporary
        // stream is closed at the end of the statement, which puts the whole text on disk before
        // anything reads it.
        std::ofstream(dir_ / "settings" / "LocalNotificationsSettings.json") << record.dump();
    }
    // A record with `texts` reminder texts "t0".. and the given delays, and the providers' channel "chan".
    void Reminders(int texts, const Json& times) {
        // Zero texts give an empty list, which is a record without reminders.
        Json list = Json::array();
        for (int i = 0; i < texts; ++i)
            list.push_back("t" + std::to_string(i));
        Record({{"GenericNotifications", list},
                {"GenericNotificationTimes", times},
                {"NotificationChannels", Json::array({{{"Id", "chan"}, {"Name", "Chan"}}})}});
    }
    static void Remote(Zendrel::RemoteConfig::RemoteConfigValues values) {
        Zendrel::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
        // The factory is set before Instance() creates the manager. It yields no provider, so the
        // default values below are the only source.
        Zendrel::RemoteConfig::RemoteConfigComposition::SetRemoteProviderFactory([] { return nullptr; });
        Zendrel::RemoteConfig::RemoteConfigManager::Instance().SetDefaultValues(
            std::make_shared<Zendrel::RemoteConfig::RemoteConfigValues>(std::move(values)));
    }
    services::SimLocalNotificationsService& Device() {
        // Created on first use and again after sim_ is reset, which is how a test gets a new
        // device.
        if (!sim_) {
            sim_ = services::SimLocalNotificationsService::Create();
            services::PlayerServices::SetLocalNotifications(sim_);
        }
        return *sim_;
    }
    Manager& M() {
        // The device must be installed first, because creating the scheduler already registers
        // channels and cancels notifications on it.
        Device();
        return Manager::Instance();
    }

    // Hours from now of the pending notifications (of the reminders' group only, or of the rest).
    std::vector<double> Hours(bool reminders) {
        std::vector<double> out;
        for (const auto& p : Device().Pending()) {
            // Keeps an entry when being in the reminders' group equals what was asked for. A
            // notification with a group of its own counts among the rest.
            if ((p.notification.group == Manager::_genericNotificationsThreadId) != reminders) continue;
            out.push_back((p.notification.fireTime - engine::DateTime::Now()).TotalHours());
        }
        // Sorted by time, so callers must write their expected hours in ascending order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Frames until the task is done (it may wait for a worker thread); false after 10 s of real time.
    template <typename T>
    bool Await(const engine::Task<T>& task) {
        // Measured with the steady clock, since the test's own clock is set by hand and can't
        // limit real waiting.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.IsCompleted();
    }
    std::vector<Json> Journaled(const std::string& kind) const {
        std::vector<Json> out;
        for (const auto& line : engine::Journal::Captured()) {
            auto json = Json::parse(line);
            // The kind must match exactly, so a request and its answer, whose kind is longer, stay
            // apart.
            if (json["kind"] == kind) out.push_back(json);
        }
        return out;
    }
    std::vector<std::string> Kinds(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : engine::Journal::Captured()) {
            auto kind = Json::parse(line)["kind"].get<std::string>();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (kind.rfind(prefix, 0) == 0) out.push_back(kind);
        }
        return out;
    }

    std::filesystem::path dir_;
    // Shared with PlayerServices; empty until Device() is first called.
    std::shared_ptr<services::SimLocalNotificationsService> sim_;
};
