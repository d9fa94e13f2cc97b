/*
 * Tests simulated device notifications across launches of the game. Channels, pending and shown
 * notifications and the permission are kept in a file in the data folder, and each launch is a new
 * service that reads it. Time is a test clock moved by hand, which decides what has come due.
 * Writes are deferred, so a test lets a frame pass, drains the main thread or flushes the writer
 * before it relies on the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "SimFixture.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "services/PlayerServices.h"
#include "services/SimLocalNotificationsService.h"

namespace {

using services::LocalNotificationRequest;
using services::NotificationChannelSettings;
using services::SimLocalNotificationsService;
using services::SimOutcome;

class SimLocalNotificationsTest : public SimTest {
  protected:
    void SetUp() override {
        SimTest::SetUp();
        engine::Application::SetDataPaths(folder_.string(), (folder_ / "cache").string());
        // A fixed start time makes delays and due times come out the same on every run.
        clock_->SetUtcTicks(engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
    }
    // Another launch of the game on the same device.
    std::shared_ptr<SimLocalNotificationsService> Launch(SimLocalNotificationsService::Script script = {}) {
        // Work the previous launch left for the main thread runs before that launch is replaced,
        // so the new one can read its result.
        if (device_) engine::MainThread::Drain();
        device_ = SimLocalNotificationsService::Create(std::move(script));
        return device_;
    }
    static LocalNotificationRequest In(double hours, std::string text) {
        LocalNotificationRequest r;
        r.text = std::move(text);
        // The fire time counts from the moment of the call, so move the clock before building a
        // request if the delay should start later.
        r.fireTime = engine::DateTime::Now().AddHours(hours);
        return r;
    }
    std::shared_ptr<SimLocalNotificationsService> device_;
};

TEST_F(SimLocalNotificationsTest, WhatALaunchScheduledIsThereAtTheNextAndComesDueOnTheDeviceClock) {
    auto first = Launch();
    first->RegisterChannel({.id = "fuel", .name = "Fuel", .importance = services::ChannelImportance::High});
    ASSERT_TRUE(first->SendNotification(In(1, "soon"), "fuel"));
    ASSERT_TRUE(first->SendNotification(In(30, "later"), "fuel"));
    Frame();  // one write for the burst

    // Two hours on, the notification set for 1 hour has come due and the one set for 30 hours is
    // still pending.
    clock_->SetUtcTicks(clock_->UtcNowTicks() + engine::TimeSpan::FromHours(2).Ticks());
    auto second = Launch();
    ASSERT_EQ(second->Channels().size(), 1u);
    EXPECT_EQ(second->Channels()[0].importance, services::ChannelImportance::High);
    ASSERT_EQ(second->Pending().size(), 1u);
    EXPECT_EQ(second->Pending()[0].notification.text, "later");
    ASSERT_EQ(second->Shown().size(), 1u);
    EXPECT_EQ(second->Shown()[0].notification.text, "soon");
    EXPECT_EQ(Journaled("notifications.shown").size(), 1u);

    // Cancelling the pending ones leaves the shown one, and the other way round.
    second->CancelAllScheduledNotifications();
    EXPECT_TRUE(second->Pending().empty());
    EXPECT_EQ(second->Shown().size(), 1u);
    second->CancelAllDisplayedNotifications();
    EXPECT_TRUE(second->Shown().empty());
}

TEST_F(SimLocalNotificationsTest, ANotificationOnAChannelTheDeviceDoesNotHaveIsDropped) {
    auto device = Launch();
    device->RegisterChannel({.id = "chest"});
    // An unregistered channel yields no id, yet the attempt is still journaled, with the delay in
    // seconds: 3 hours is 10800.
    EXPECT_EQ(device->SendNotification(In(3, "lost"), "missing"), std::nullopt);
    const auto scheduled = Journaled("notifications.schedule");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]["channelRegistered"], false);
    EXPECT_EQ(scheduled[0]["delay"], 3 * 3600.0);
    EXPECT_TRUE(device->Pending().empty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "missing"));

    // Deleting a channel takes its notifications with it.
    ASSERT_TRUE(device->SendNotification(In(3, "kept"), "chest"));
    device->DeleteChannel("chest");
    EXPECT_TRUE(device->Pending().empty());
    EXPECT_TRUE(device->Channels().empty());
}

TEST_F(SimLocalNotificationsTest, ThePermissionIsAnsweredLaterAsScriptedAndRemembered) {
    struct Case {
        const char* name;
        bool grantOnRequest;
        SimOutcome request;
        std::optional<bool> answer;  // none: never answered
        bool rememberedGrant;
    };
    // A failed request answers false even though the script would grant, and one that is never
    // answered leaves no grant behind.
    const Case cases[] = {
        {"granted", true, SimOutcome::Success(0.5), true, true},
        {"refused", false, SimOutcome::Success(0.5), false, false},
        {"request failed", true, SimOutcome::Failure(1, "busy", 0.5), false, false},
        {"never answered", true, SimOutcome::NeverAnswers(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::BackgroundWriter::Flush();  // the last case's write lands before the file goes
        std::filesystem::remove(folder_ / SimLocalNotificationsService::kFileName);
        // With device_ empty, Launch skips its drain, so the last case's leftover work does not
        // run after its file was removed.
        device_.reset();
        auto device = Launch({.permission = false, .grantOnRequest = c.grantOnRequest, .request = c.request});
        EXPECT_FALSE(device->HasPermission());
        std::optional<bool> answer;
        device->RequestPermission([&](bool granted) { answer = granted; });
        EXPECT_FALSE(answer) << "answered inside the call";
        // 0.6 s is just past the 0.5 s latency of the cases that answer.
        Run(0.6);
        EXPECT_EQ(answer, c.answer);
        // A second launch has only the file to go by, so this checks what was remembered and not
        // what the first service holds in memory.
        EXPECT_EQ(Launch()->HasPermission(), c.rememberedGrant);
    }
}

TEST_F(SimLocalNotificationsTest, ADamagedFileLosesOnlyWhatDoesNotRead) {
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the launch reads it.
    std::ofstream(folder_ / SimLocalNotificationsService::kFileName) << "{nope";
    EXPECT_TRUE(Launch()->Pending().empty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "does not parse"));

    auto device = Launch();
    device->RegisterChannel({.id = "c"});
    ASSERT_TRUE(device->SendNotification(In(5, "good"), "c"));
    // Both flushes are needed, in this order: the first makes the service hand over its state, the
    // second waits until the writer has put it on disk.
    device->Flush();
    engine::BackgroundWriter::Flush();
    auto text = *engine::AtomicFile::ReadAll(device->FilePath());
    auto json = nlohmann::ordered_json::parse(text);
    // An entry with just an id goes in after the good one, at index 1, which is the index the
    // warning must name.
    json["pending"].push_back({{"id", "x"}});
    std::ofstream(folder_ / SimLocalNotificationsService::kFileName) << json.dump();
    // Emptying device_ makes the next Launch skip its drain, so the old service's queued work does
    // not run after the file was edited.
    device_.reset();
    auto reread = Launch();
    ASSERT_EQ(reread->Pending().size(), 1u);
    EXPECT_EQ(reread->Pending()[0].notification.text, "good");
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "pending[1] dropped"));
}

}  // namespace
