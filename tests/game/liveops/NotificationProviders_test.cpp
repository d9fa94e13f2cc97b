/*
 * Checks what each notification provider offers for a given save, clock and remote value, and how
 * a provider is registered and scheduled. The first two tests are tables: a row prepares its
 * state, asks a newly created provider directly and compares the time left until the notification.
 * The last test goes through the manager instead, following one provider from creation to removal.
 * Times are relative to the fixture's simulated clock, and the rows share one process, so state
 * has to be cleared or set again between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LiveOpsFixture.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SaveGame.h"
#include "game/liveops/FreeChestNotification.h"
#include "game/liveops/FreeGemNotification.h"
#include "game/liveops/FullGasNotification.h"
#include "game/liveops/MissionNotification.h"
#include "game/liveops/PromoEndNotification.h"
#include "game/liveops/RankingSeasonEndedNotification.h"

namespace {

using Zendrel::LocalNotifications::LocalNotificationsManager;
using Zendrel::LocalNotifications::Notification;

// None means no clock object exists, Offline that it exists but its time request failed. The
// fixture has a method called Clock too; a name before "::" is looked up without regard to
// functions, so both can be used in a test body.
enum class Clock { None, Offline, Online };

struct Case {
    const char* name;
    Clock clock;
    // Runs after the row's clock is up, so the dates it writes with In() count from that moment.
    std::function<void(SaveGame&)> save;
    std::function<std::vector<Notification>()> ask;
    // Zero is a real expectation, a notification due now, and differs from having no value.
    std::optional<double> hours;  // none: no notification
    // Read only when hours has a value, so rows that expect nothing leave it null.
    const char* channel = nullptr;
    bool foreground = false;
};

template <typename P>
std::function<std::vector<Notification>()> Ask() {
    // The provider is created when the returned function runs, not when the table is built, so it
    // finds the row's save and clock. Its object stays in the scene until the scene is reloaded.
    return [] { return engine::GameObject::Create(typeid(P).name()).AddComponent<P>().GetNotifications(); };
}

engine::DateTime In(double hours) {
    // Negative hours give a past date: -0.01 is 36 seconds ago.
    return engine::DateTime::Now().AddHours(hours);
}

class ProvidersTest : public LiveOpsTest {};

TEST_F(ProvidersTest, EachProviderAnnouncesOnlyWhatIsStillToCome) {
    const Case cases[] = {
        {"chest ahead", Clock::Online, [](SaveGame& s) { s.Save("tempoBauGratis", In(2)); },
         Ask<FreeChestNotification>(), 2, "notifBauFree", true},
        {"chest due now", Clock::Online, [](SaveGame& s) { s.Save("tempoBauGratis", In(0)); },
         Ask<FreeChestNotification>(), 0, "notifBauFree", true},
        {"chest past", Clock::Online, [](SaveGame& s) { s.Save("tempoBauGratis", In(-0.01)); },
         Ask<FreeChestNotification>(), std::nullopt},
        {"chest offline", Clock::Offline, [](SaveGame& s) { s.Save("tempoBauGratis", In(2)); },
         Ask<FreeChestNotification>(), std::nullopt},
        {"chest without the clock object", Clock::None, [](SaveGame& s) { s.Save("tempoBauGratis", In(2)); },
         Ask<FreeChestNotification>(), std::nullopt},
        {"chest never set", Clock::Online, [](SaveGame&) {}, Ask<FreeChestNotification>(), std::nullopt},
        {"gem chest ahead", Clock::Online, [](SaveGame& s) { s.Save("tempoBauGemas", In(12)); },
         Ask<FreeGemNotification>(), 12, "notifBauGema", true},
        {"gem chest past", Clock::Online, [](SaveGame& s) { s.Save("tempoBauGemas", In(-1)); },
         Ask<FreeGemNotification>(), std::nullopt},
        {"3 fuel", Clock::None,
         [](SaveGame& s) {
             s.Save<int32_t>("gasolina", 3);
             s.Save("tempoGasolina", In(1.5));
         },
         Ask<FullGasNotification>(), 1.5, "notifGasol", false},
        {"4 fuel", Clock::None,
         [](SaveGame& s) {
             // The date is the same as in the row with 3 fuel, so the amount alone silences the
             // provider.
             s.Save<int32_t>("gasolina", 4);
             s.Save("tempoGasolina", In(1.5));
         },
         Ask<FullGasNotification>(), std::nullopt},
        {"fuel never spent", Clock::None, [](SaveGame& s) { s.Save("tempoGasolina", In(1.5)); },
         Ask<FullGasNotification>(), std::nullopt},
        {"tank already full", Clock::None,
         [](SaveGame& s) {
             // The reverse case: the fuel is low enough, but the date has passed.
             s.Save<int32_t>("gasolina", 0);
             s.Save("tempoGasolina", In(-1));
         },
         Ask<FullGasNotification>(), std::nullopt},
        {"mission ahead", Clock::None, [](SaveGame& s) { s.Save("tempoNovaMissao", In(120)); },
         Ask<MissionNotification>(), 120, "notifMissao", true},
        {"mission past", Clock::None, [](SaveGame& s) { s.Save("tempoNovaMissao", In(-24)); },
         Ask<MissionNotification>(), std::nullopt},
        {"a date that does not read", Clock::None, [](SaveGame& s) { s.Save("tempoNovaMissao", "tomorrow"); },
         Ask<MissionNotification>(), std::nullopt},
        {"promotion ending in 3 h", Clock::Offline, [](SaveGame& s) { s.Save("tempoFimPromo", In(3)); },
         Ask<PromoEndNotification>(), 2, "specialOfferNotification", true},
        {"promotion ending within the hour", Clock::Online,
         [](SaveGame& s) { s.Save("tempoFimPromo", In(0.9)); }, Ask<PromoEndNotification>(), std::nullopt},
        {"promotion without the clock object", Clock::None,
         [](SaveGame& s) { s.Save("tempoFimPromo", In(3)); }, Ask<PromoEndNotification>(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance goes first and its file next, so that the following Instance() starts empty
        // and the "never set" rows see no key from an earlier row.
        SaveGame::ResetForTests();
        std::filesystem::remove(SavePath());
        // Otherwise the trusted time of an online row would still be known in a later offline one.
        ServerTime::ResetForTests();
        if (c.clock != Clock::None) Clock(c.clock == Clock::Online);
        c.save(SaveGame::Instance());
        const auto got = c.ask();
        if (!c.hours) {
            EXPECT_TRUE(got.empty());
        } else {
            // An ASSERT, because the lines below index the first element.
            ASSERT_EQ(got.size(), 1u);
            // One second of tolerance, in hours. The promotion rows expect an hour's lead: 3 - 1 =
            // 2 hours, while 0.9 - 1 is already past and gives nothing.
            EXPECT_NEAR(got[0].TimeToShow.TotalHours(), *c.hours, 1.0 / 3600.0);
            EXPECT_EQ(got[0].ChannelId, c.channel);
            EXPECT_EQ(got[0].ShowInForeground, c.foreground);
            EXPECT_EQ(got[0].Badge, 1);
            EXPECT_FALSE(got[0].Title.value_or("").empty());
        }
        engine::SceneManager::LoadSceneImmediate("Menu");  // the scene's objects go, the clock object stays
        // The clock object survives the scene change, so it is removed by hand; a later row with
        // Clock::None would otherwise still find it.
        if (auto* tempo = GerenciaTempo::Instance.get())
            engine::GameObject::DestroyImmediate(tempo->gameObject());
    }
}

TEST_F(ProvidersTest, TheSeasonNotificationComesAtElevenOnTheDayTheSeasonEnds) {
    struct SeasonCase {
        const char* name;
        const char* utc;
        double localOffsetHours;
        bool comingSoon;
        std::optional<double> hours;
    };
    // Thursday 12:00 to Sunday 11:00 is 2 days and 23 hours, or 71 hours. From Sunday the 4th at
    // 10:00, the next end at 11:00 on the 11th is 7 days and 1 hour away, or 169. In the last row
    // the device reads 02:00 on the 11th, so 11:00 on the 12th is 33 hours off.
    const SeasonCase cases[] = {
        // Season 2025-52 ends on Sunday 2026-01-04 00:00.
        {"thursday", "2026-01-01T12:00:00Z", 0, false, 71},
        {"coming soon", "2026-01-01T12:00:00Z", 0, true, std::nullopt},
        // Just after a season turned: the next one ends a week later.
        {"sunday morning", "2026-01-04T10:00:00Z", 0, false, 169},
        // On the device the end day has already begun: tomorrow instead.
        {"ahead of the ranking clock", "2026-01-10T21:00:00Z", 5, false, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock_->SetUtcTicks(Utc(c.utc).Ticks());
        clock_->SetLocalOffsetTicks(
            static_cast<int64_t>(c.localOffsetHours * engine::TimeSpan::TicksPerHour));
        RemoteDefaults remote{{"is_ranking_coming_soon", c.comingSoon}};
        // The first call builds the function and the second runs it, after this row's clock and
        // remote value are set.
        const auto got = Ask<RankingSeasonEndedNotification>()();
        if (!c.hours) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        // Compared exactly: no frame runs between setting the clock and asking.
        EXPECT_EQ(got[0].TimeToShow, engine::TimeSpan::FromHours(*c.hours));
        EXPECT_EQ(got[0].ChannelId, "notifTemporada");
        EXPECT_FALSE(got[0].ShowInForeground);
        // Now() includes the local offset, so eleven is the hour on the device, not in UTC.
        EXPECT_EQ((engine::DateTime::Now() + got[0].TimeToShow).Hour(), 11);
    }
    clock_->SetLocalOffsetTicks(0);
}

TEST_F(ProvidersTest, OneProviderOfAKindIsAskedWhileItsSceneLives) {
    RemoteDefaults remote;
    SaveGame::Instance().Save("tempoNovaMissao", In(30));
    auto& primeiro = engine::GameObject::Create("Missao").AddComponent<MissionNotification>();
    // Held through a Ref because the object is expected to vanish, which a plain reference could
    // not show.
    engine::Ref<MissionNotification> copia(
        &engine::GameObject::Create("Missao2").AddComponent<MissionNotification>());
    // The duplicate is gone and the remaining provider is registered only once a frame has run.
    Frame();
    EXPECT_EQ(MissionNotification::_instance.get(), &primeiro);
    EXPECT_FALSE(copia);  // a second copy removes itself
    auto& manager = LocalNotificationsManager::Instance();
    ASSERT_EQ(manager.Providers().size(), 1u);

    // On the shipped settings' channel, with the localised texts.
    manager.ScheduleAllNotifications();
    const auto scheduled = Journaled("notifications.schedule");
    ASSERT_FALSE(scheduled.empty());
    // The channel must also be registered, which ties the provider's channel name to the settings
    // loaded by the fixture.
    EXPECT_EQ(scheduled[0]["channel"], "notifMissao");
    EXPECT_EQ(scheduled[0]["channelRegistered"], true);
    EXPECT_EQ(scheduled[0]["title"], "New mission!");
    EXPECT_EQ(scheduled[0]["text"], "✔ A new mission is waiting for you. Take it on! ✔");

    // Destroy takes effect with the next frame, unlike the DestroyImmediate used above, so a frame
    // runs before the checks.
    engine::GameObject::Destroy(primeiro.gameObject());
    Frame();
    EXPECT_TRUE(manager.Providers().empty());
    // The static reference must be cleared too, or the next provider of this kind would take
    // itself for a duplicate.
    EXPECT_FALSE(MissionNotification::_instance);
}

}  // namespace
