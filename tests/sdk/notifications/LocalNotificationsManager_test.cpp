/*
 * Checks the local notification scheduler by what it leaves on a simulated device. The settings
 * record and remote values are put in place first, then M() creates the scheduler or the start-up
 * hook runs, so a new instance finds the values of its own case. Results come back in two ways:
 * the device's pending list, read as hours from now and split into reminders and the rest, and the
 * journal, which shows the device calls in order. Tests that go through a table reset the
 * scheduler's instance for each case, because the instance would otherwise outlive the record it
 * was made with.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "NotificationsFixture.h"
#include "engine/core/Application.h"
#include "engine/storage/BackgroundWriter.h"
#include "sdk/notifications/LocalNotificationsBehaviour.h"
#include "sdk/notifications/LocalNotificationsSettings.h"

namespace {

using Zendrel::LocalNotifications::LocalNotificationsBehaviour;
using Zendrel::LocalNotifications::LocalNotificationsSettings;
using Zendrel::LocalNotifications::Notification;

class SchedulerTest : public NotificationsTest {};

// Creating the instance is the whole action here. The old default channel is deleted, the built-in
// and the configured channel are registered, and only then is everything pending cancelled.
TEST_F(SchedulerTest, StartsByDroppingOldChannelsRegisteringTheirOwnAndClearingWhatALaunchLeft) {
    Reminders(3, Json::array());
    // These calls go straight to the device while no scheduler exists, so they stand for the state
    // an earlier launch left behind.
    Device().RegisterChannel({.id = "default_channel_id"});
    Device().RegisterChannel({.id = "chan"});
    ASSERT_TRUE(Device().SendNotification({.fireTime = engine::DateTime::Now().AddHours(3)}, "chan"));
    // Capture starts again here so that the two registrations above don't count among the four
    // expected entries.
    engine::Journal::StartCapture();

    M();
    EXPECT_EQ(Kinds("notifications."),
              (std::vector<std::string>{"notifications.delete_channel", "notifications.register_channel",
                                        "notifications.register_channel", "notifications.cancel_all"}));
    // Only the old default channel is deleted. "chan" exists too, but it is in the record and is
    // simply registered again.
    EXPECT_EQ(Journaled("notifications.delete_channel")[0]["id"], "default_channel_id");
    const auto registered = Journaled("notifications.register_channel");
    EXPECT_EQ(registered[0]["id"], "default_channel");
    EXPECT_EQ(registered[0]["name"], "Default Channel");
    EXPECT_EQ(registered[1]["id"], "chan");
    EXPECT_TRUE(Device().Pending().empty());
    EXPECT_TRUE(LocalNotificationsBehaviour::InstanceExists());
}

// One case: when the provider's notifications are due, how many reminder texts the record has, and
// which reminders must remain.
struct ReminderCase {
    const char* name;
    // Must be listed in ascending order, because it is compared directly with the sorted result of
    // Hours.
    std::vector<double> providerHours;
    int texts;
    std::vector<double> reminders;
};

// Built-in delays: 12 h, 1 d, 3 d, 7 d, 11 d, 14 d, 21 d, 28 d.
const ReminderCase kReminderCases[] = {
    {"10 h and 25 h drop 12 h and 1 d", {10, 25}, 10, {72, 168, 264, 336, 504, 672}},
    {"exactly 2 h before a reminder drops it", {10}, 10, {24, 72, 168, 264, 336, 504, 672}},
    {"exactly 2 h after a reminder drops it", {14}, 10, {24, 72, 168, 264, 336, 504, 672}},
    {"just outside the window keeps it", {9.9, 26.1}, 10, {12, 24, 72, 168, 264, 336, 504, 672}},
    {"three texts give the first three delays", {}, 3, {12, 24, 72}},
    {"ten texts give all eight delays", {}, 10, {12, 24, 72, 168, 264, 336, 504, 672}},
    {"no texts, no reminders", {30}, 0, {}},
};

// A reminder is dropped when a provider's notification is due within 2 h of it on either side,
// limits included. With 10 h and 25 h, the 12 h reminder is exactly 2 h away and the 24 h one is 1
// h away, so both go. With 9.9 h and 26.1 h each gap is 2.1 h and both stay.
TEST_F(SchedulerTest, RemindersKeepClearOfTheProvidersNotifications) {
    for (const auto& c : kReminderCases) {
        SCOPED_TRACE(c.name);
        // The device is shared by the cases. The instance made by the next M() cancels what the
        // previous case left pending there.
        Manager::ResetInstanceForTests();
        // An empty list of delays selects the built-in ones.
        Reminders(c.texts, Json::array());
        FakeProvider provider;
        for (double h : c.providerHours)
            provider.At(h);
        M().RegisterNotificationProvider(&provider);
        M().ScheduleAllNotifications();

        // The provider's notifications are all kept; it is the reminder that gives way.
        EXPECT_EQ(Hours(false), c.providerHours);
        EXPECT_EQ(Hours(true), c.reminders);
        std::set<std::string> texts;
        for (const auto& p : Device().Pending()) {
            // The group is what tells a reminder from a provider's notification.
            if (p.notification.group != Manager::_genericNotificationsThreadId) continue;
            texts.insert(p.notification.text);
            EXPECT_EQ(p.channel, "default_channel");
            EXPECT_EQ(p.notification.number, 1);
            EXPECT_EQ(p.notification.style, services::NotificationStyle::BigText);
        }
        // Every reminder of a pass says something different.
        EXPECT_EQ(texts.size(), c.reminders.size());
        // The scheduler holds the address of a local object, so it must let go before the loop
        // body ends.
        M().UnregisterNotificationProvider(&provider);
    }
}

TEST_F(SchedulerTest, AProviderRegisteredTwiceIsAskedOnceAndABrokenOneCostsOnlyItself) {
    Reminders(2, Json::array({"12h", "1d"}));
    FakeProvider broken, first, second;
    // The throwing provider is registered first, so the two after it show that the pass goes on
    // past the exception.
    broken.fail = true;
    first.At(30);
    second.At(40);
    M().RegisterNotificationProvider(&broken);
    M().RegisterNotificationProvider(&first);
    M().RegisterNotificationProvider(&first);
    M().RegisterNotificationProvider(&second);
    M().ScheduleAllNotifications();

    // Two registrations of the same object still lead to one question per pass.
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(Hours(false), (std::vector<double>{30, 40}));
    // The 24 h reminder is 6 h away from the notification at 30 h, so no reminder is dropped.
    EXPECT_EQ(Hours(true), (std::vector<double>{12, 24}));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Exception, "provider broke"));

    M().UnregisterNotificationProvider(&second);
    // A new pass replaces the previous one: the notification at 40 h disappears and the one at 30
    // h doesn't appear twice.
    M().ScheduleAllNotifications();
    EXPECT_EQ(Hours(false), std::vector<double>{30});
    // TearDown resets the scheduler only after these locals are destroyed, so they are
    // unregistered here.
    M().UnregisterNotificationProvider(&broken);
    M().UnregisterNotificationProvider(&first);
}

// Pausing and quitting both schedule everything. Resuming takes away the reminders and those
// provider notifications that aren't marked for the foreground.
TEST_F(SchedulerTest, BackInTheForegroundOnlyTheForegroundNotificationsStay) {
    Reminders(3, Json::array());
    FakeProvider provider;
    provider.At(5, true).At(6, false);
    M().RegisterNotificationProvider(&provider);

    engine::Application::SetPaused(true);
    EXPECT_EQ(Hours(false), (std::vector<double>{5, 6}));
    // The built-in delays for three texts are 12, 24 and 72 h. The nearest is 6 h after the last
    // provider notification, so all three stay.
    EXPECT_EQ(Hours(true).size(), 3u);

    engine::Application::SetPaused(false);
    EXPECT_EQ(Hours(false), std::vector<double>{5});
    EXPECT_TRUE(Hours(true).empty());

    // Quitting without another pause brings back the notification at 6 h and doesn't double the
    // one at 5 h, which was still pending.
    engine::Application::RunQuitSequence();
    EXPECT_EQ(Hours(false), (std::vector<double>{5, 6}));
    EXPECT_EQ(Hours(true).size(), 3u);
    M().UnregisterNotificationProvider(&provider);
}

// One case: the remote values, the hours and texts expected from them, and whether a warning must
// name the key of the times.
struct RemoteCase {
    const char* name;
    Zendrel::RemoteConfig::RemoteConfigValues remote;
    std::vector<double> reminders;
    std::set<std::string> texts;
    bool warns;
};

// Remote texts are split at semicolons and times at commas, and each list replaces only its own
// counterpart in the record. An empty value counts as none. Unreadable times are skipped with a
// warning: "soon, 3h, 4h" gives 3 and 4, while "soon" alone leaves nothing and the record's 1 and
// 2 apply.
TEST_F(SchedulerTest, RemoteListsReplaceTheRecordsWhenTheyHoldSomething) {
    const std::set<std::string> record{"t0", "t1"};
    const RemoteCase cases[] = {
        {"missing", {}, {1, 2}, record, false},
        {"texts",
         {{"notifications_generic_texts", "Come back;Drive"}},
         {1, 2},
         {"Come back", "Drive"},
         false},
        {"empty texts fall back", {{"notifications_generic_texts", ""}}, {1, 2}, record, false},
        {"times", {{"notifications_generic_times", "30m, 5h"}}, {0.5, 5}, record, false},
        {"empty times fall back", {{"notifications_generic_times", ""}}, {1, 2}, record, false},
        {"a bad time is skipped", {{"notifications_generic_times", "soon, 3h, 4h"}}, {3, 4}, record, true},
        {"only bad times fall back", {{"notifications_generic_times", "soon"}}, {1, 2}, record, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::ResetInstanceForTests();
        // Without this, a warning from an earlier case would still be found in the log.
        log_->Clear();
        Reminders(2, Json::array({"1h", "2h"}));
        Remote(c.remote);
        M().ScheduleAllNotifications();
        EXPECT_EQ(Hours(true), c.reminders);
        std::set<std::string> texts;
        // No provider is registered, so what is pending are reminders only.
        for (const auto& p : Device().Pending())
            texts.insert(p.notification.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(log_->Contains(engine::LogLevel::Warning, "notifications_generic_times"), c.warns);
    }
}

TEST_F(SchedulerTest, WhatANotificationLeavesOutComesFromTheRecord) {
    Record({{"GenericNotificationTitle", "Road game"},
            {"DefaultSmallIconIdentifier", "small"},
            {"DefaultLargeIconIdentifier", "large"},
            {"DefaultIconColor", {{"r", 1.0}, {"g", 0.5}, {"b", 0.0}, {"a", 1.0}}},
            {"NotificationChannels", Json::array({{{"Id", "chan"}}})}});
    // Only the text and the time are set; everything else has to come from the record or from
    // built-in defaults.
    Notification bare;
    bare.Text = "bare";
    bare.TimeToShow = engine::TimeSpan::FromMinutes(90);
    Notification full;
    full.Title = "Own";
    full.Text = "full";
    full.ChannelId = "chan";
    full.SmallIcon = "s2";
    full.LargeIcon = "l2";
    full.IconColor = engine::Color(0, 0, 1, 1);
    full.Badge = 4;
    // None is a value of its own and must reach the device. A style left unset becomes BigText.
    full.Style = Notification::NotificationStyle::None;
    full.ThreadIdentifier = "mine";
    full.TimeToShow = engine::TimeSpan::FromHours(2);
    M().ScheduleNotification(bare);
    M().ScheduleNotification(full);

    const auto pending = Device().Pending();
    // An assertion, since the code below indexes both entries. The bare one comes first by order
    // of scheduling and by due time alike, 90 minutes against 2 h.
    ASSERT_EQ(pending.size(), 2u);
    const auto& a = pending[0].notification;
    EXPECT_EQ(pending[0].channel, "default_channel");
    EXPECT_EQ(a.title, "Road game");
    EXPECT_EQ(a.smallIcon, "small");
    EXPECT_EQ(a.largeIcon, "large");
    EXPECT_EQ(a.color, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(a.fireTime, engine::DateTime::Now().AddMinutes(90));
    // Badge and style aren't in the record; a notification without them gets 1 and BigText.
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(a.style, services::NotificationStyle::BigText);
    const auto& b = pending[1].notification;
    EXPECT_EQ(pending[1].channel, "chan");
    EXPECT_EQ(b.title, "Own");
    EXPECT_EQ(b.smallIcon, "s2");
    EXPECT_EQ(b.largeIcon, "l2");
    EXPECT_EQ(b.color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(b.number, 4);
    EXPECT_EQ(b.style, services::NotificationStyle::None);
    EXPECT_EQ(b.group, "mine");

    // Without a record: the product's name as the title, white.
    Manager::ResetInstanceForTests();
    std::filesystem::remove(dir_ / "settings" / "LocalNotificationsSettings.json");
    M().ScheduleNotification(bare);
    EXPECT_EQ(Device().Pending().back().notification.title, engine::Application::productName());
    EXPECT_EQ(Device().Pending().back().notification.color, engine::Color(1, 1, 1, 1));
}

// Texts are compared in the order of the device's pending list. Each pass replaces the last, so
// the list holds one pass at a time and can be compared whole.
TEST_F(SchedulerTest, TheReminderOrderDependsOnTheSeedAloneAndLeavesGameplayDrawsAlone) {
    Reminders(10, Json::array());
    auto order = [&] {
        std::vector<std::string> texts;
        for (const auto& p : Device().Pending())
            texts.push_back(p.notification.text);
        return texts;
    };
    engine::Random::SeedAll(3);
    M().ScheduleAllNotifications();
    const auto first = order();
    const int gameplay = engine::Random::Range(0, 1 << 30);

    engine::Random::SeedAll(3);
    M().ScheduleAllNotifications();
    EXPECT_EQ(order(), first);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), gameplay);

    engine::Random::SeedAll(4);
    M().ScheduleAllNotifications();
    // Ten texts for eight delays leave so many possible orders that two seeds are expected to
    // differ.
    EXPECT_NE(order(), first);
}

TEST_F(SchedulerTest, TheStartUpHookFollowsTheRecord) {
    struct Case {
        // Below, null means that no file is written, while an empty object writes a record that
        // sets nothing.
        const char* name;
        Json record;  // null: no record
        bool started;
        bool asks;
    };
    const Case cases[] = {
        {"no record", nullptr, true, true},
        {"defaults", Json::object(), true, true},
        {"no permission at start", {{"RequestAndroidNotificationPermissionOnAppStart", false}}, true, false},
        {"not at load", {{"InitializeOnLoad", false}}, false, false},
    };
    auto start = [&] {
        auto task = LocalNotificationsSettings::InitializeAsync(engine::CancellationToken::None());
        return Await(task);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::ResetInstanceForTests();
        sim_.reset();                       // a new device: nothing granted yet
        engine::BackgroundWriter::Flush();  // the last case's write lands before the file goes
        std::filesystem::remove(dir_ / services::SimLocalNotificationsService::kFileName);
        std::filesystem::remove(dir_ / "settings" / "LocalNotificationsSettings.json");
        if (!c.record.is_null()) Record(c.record);
        // The hook is called without M(), so the device has to be installed here, after the old
        // files are gone and before capture starts.
        Device();
        engine::Journal::StartCapture();
        ASSERT_TRUE(start());
        EXPECT_EQ(Manager::InstanceExists(), c.started);
        EXPECT_EQ(Journaled("notifications.request_permission").size(), c.asks ? 1u : 0u);
    }
    // Granted once: not asked again.
    std::filesystem::remove(dir_ / "settings" / "LocalNotificationsSettings.json");
    Manager::ResetInstanceForTests();
    // The last case asked for nothing, so this device has no permission yet. With the record
    // removed the defaults apply and the hook asks.
    ASSERT_TRUE(start());
    // The answer to the request comes some frames later, not inside the hook.
    Frames(3);
    ASSERT_EQ(Journaled("notifications.request_permission_answered").at(0)["granted"], true);
    Manager::ResetInstanceForTests();
    // The device is kept this time, with its permission. The new capture leaves out the first
    // request, so an empty result means no second one was made.
    engine::Journal::StartCapture();
    ASSERT_TRUE(start());
    EXPECT_TRUE(Journaled("notifications.request_permission").empty());
    EXPECT_EQ(Journaled("notifications.has_permission").at(0)["answer"], true);
}

}  // namespace
