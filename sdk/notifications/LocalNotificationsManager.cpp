/*
 * Plans local notifications in passes that start from nothing: clear everything, ask the
 * registered providers, then, in the full pass only, add generic reminders at times the providers
 * leave free. Reminder texts and times come from remote configuration when it has usable ones,
 * else from the settings, with built-in times as a last resort. ScheduleNotification fills the
 * gaps of a notification from the settings and sends it to the platform service. Since each pass
 * clears first, repeating one replaces the earlier plan and does not add to it.
 */
#include "sdk/notifications/LocalNotificationsManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/text/DateTime.h"
#include "engine/text/StringUtil.h"
#include "sdk/core/ListExtensions.h"
#include "sdk/notifications/LocalNotificationsBehaviour.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "services/PlayerServices.h"

namespace Zendrel::LocalNotifications {
namespace {

constexpr const char* kTag = "[LocalNotifications] ";

services::ILocalNotificationsService& Platform() {
    return *services::PlayerServices::LocalNotifications();
}

// Overflow needs two operands of the same sign, so the sign of b alone tells which limit to
// return. INT64_MAX - 5 plus 10 gives INT64_MAX, where a plain sum would be undefined behaviour.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT64_MAX : INT64_MIN;
}

// Importance and LockScreen are cast by number, so the enumerators on both sides must keep the
// same values.
services::NotificationChannelSettings SpecOf(const NotificationChannel& channel) {
    services::NotificationChannelSettings channelSettings;
    channelSettings.id = channel.Id.value_or("");
    channelSettings.name = channel.Name.value_or("");
    channelSettings.description = channel.Description.value_or("");
    channelSettings.importance = static_cast<services::ChannelImportance>(channel.Importance);
    channelSettings.canShowBadge = channel.CanShowBadge;
    channelSettings.enableLights = channel.EnableLights;
    channelSettings.enableVibration = channel.EnableVibration;
    channelSettings.lockScreen = static_cast<services::LockScreenVisibility>(channel.LockScreen);
    return channelSettings;
}

}  // namespace

// Settings are loaded before the channels because both channel lists come from them. Deprecated
// channels are deleted first, so an id that is also in the current list ends up registered.
LocalNotificationsManager::LocalNotificationsManager() {
    for (const char* text : {"12h", "1d", "3d", "7d", "11d", "14d", "21d", "28d"})
        _defaultGenericNotificationTimes.emplace_back(std::string(text));
    _settings = LocalNotificationsSettings::LoadOrDefaults();
    for (const auto& id : _settings.DeprecatedNotificationChannels)
        DeleteNotificationChannel(id);
    RegisterNotificationChannel(NotificationChannel::DEFAULT_CHANNEL);
    for (const auto& channel : _settings.NotificationChannels)
        RegisterNotificationChannel(channel);
    // No provider yet: this clears whatever an earlier launch left pending or shown.
    ScheduleForegroundNotifications();
    LocalNotificationsBehaviour::EnsureInstanceExists();
}

void LocalNotificationsManager::RegisterNotificationProvider(ILocalNotificationProvider* provider) {
    // Null and repeated registrations are ignored; a provider listed twice would have its
    // notifications sent twice in a pass. Only the pointer is kept, so a provider must be
    // unregistered before it is destroyed.
    if (!provider || std::ranges::find(_notificationProviders, provider) != _notificationProviders.end())
        return;
    _notificationProviders.push_back(provider);
}

void LocalNotificationsManager::UnregisterNotificationProvider(ILocalNotificationProvider* provider) {
    std::erase(_notificationProviders, provider);
}

// Turns a std::exception from a provider into a logged, empty answer, so both scheduling passes
// can go on to the next provider.
std::vector<Notification> LocalNotificationsManager::NotificationsOf(ILocalNotificationProvider& provider) {
    try {
        return provider.GetNotifications();
    } catch (const std::exception& e) {
        // One broken provider must not cost the others' notifications and the reminders.
        engine::Log::Exception(e, std::string(kTag) +
                                      "A notification provider failed; its notifications are "
                                      "skipped");
        return {};
    }
}

// Providers have to be asked before the reminders are placed, because the reminders are checked
// against the times collected here.
void LocalNotificationsManager::ScheduleAllNotifications() {
    ClearAllNotifications();
    std::set<int64_t> providerTimes;
    // A copy: a provider may unregister while it is asked.
    const auto providers = _notificationProviders;
    for (auto* provider : providers) {
        // The copied list may still hold a provider that was unregistered earlier in this pass,
        // and its pointer may no longer be valid. One registered during the pass waits for the
        // next.
        if (std::ranges::find(_notificationProviders, provider) == _notificationProviders.end()) continue;
        for (const auto& notification : NotificationsOf(*provider)) {
            providerTimes.insert(notification.TimeToShow.Ticks());
            ScheduleNotification(notification);
        }
    }

    const std::vector<std::string> texts = ReminderTexts();
    const std::vector<engine::TimeSpan> times = ReminderTimes();
    // Texts and times are paired by index, so the shorter list sets the limit: 5 texts and 8 times
    // give reminders at the first 5 times only.
    const size_t count = std::min(texts.size(), times.size());
    if (count == 0) return;
    // The first `count` texts become `count` different texts of the whole list, in random order.
    const auto shuffled =
        Core::ListExtensions::Shuffled(texts, 0, static_cast<int>(count), engine::Random::Services());
    const int64_t window = _settings.NoGenericNotificationWindow.TimeSpan().Ticks();
    for (size_t i = 0; i < count; ++i) {
        const int64_t t = times[i].Ticks();
        // Finds the earliest provider time at or after t - window; if that one lies beyond t +
        // window, none is in between. With a window of 2h and a reminder at 24h, a provider time
        // of 23h drops the reminder, while 27h keeps it. Both ends of the window count as too
        // near. The saturating sums keep extreme settings from wrapping round.
        const auto near = providerTimes.lower_bound(SaturatingAdd(t, -window));
        if (near != providerTimes.end() && *near <= SaturatingAdd(t, window)) continue;
        Notification reminder;
        reminder.Text = shuffled[i];
        reminder.TimeToShow = times[i];
        reminder.Badge = 1;
        reminder.Style = Notification::NotificationStyle::BigTextStyle;
        reminder.ThreadIdentifier = _genericNotificationsThreadId;
        ScheduleNotification(reminder);
    }
}

// The pass for a running game: it also drops the pending reminders, and provider notifications not
// marked ShowInForeground stay out until the next full pass.
void LocalNotificationsManager::ScheduleForegroundNotifications() {
    ClearAllNotifications();
    const auto providers = _notificationProviders;
    for (auto* provider : providers) {
        if (std::ranges::find(_notificationProviders, provider) == _notificationProviders.end()) continue;
        for (const auto& notification : NotificationsOf(*provider)) {
            if (notification.ShowInForeground) ScheduleNotification(notification);
        }
    }
}

std::vector<std::string> LocalNotificationsManager::ReminderTexts() const {
    std::optional<std::vector<std::string>> remote;
    // An empty remote list counts as no list, so it cannot switch the reminders off; the settings'
    // texts are used instead.
    if (RemoteConfig::RemoteConfigManager::Instance().TryGetStringList(
            kRemoteTextsKey, remote, {}, Core::StringSplitOptions::RemoveEmptyEntries) &&
        remote && !remote->empty()) {
        return *remote;
    }
    return _settings.GenericNotifications;
}

std::vector<engine::TimeSpan> LocalNotificationsManager::ReminderTimes() const {
    std::vector<engine::TimeSpan> times;
    std::optional<std::vector<std::string>> remote;
    // Entries keep their remote order, which matters because the caller uses only the first ones
    // when there are fewer texts than times.
    if (RemoteConfig::RemoteConfigManager::Instance().TryGetStringList(kRemoteTimesKey, remote) && remote) {
        for (const auto& text : *remote) {
            try {
                times.push_back(Core::SerializableTimeSpan::Parse(text));
            } catch (const std::exception& e) {
                // One bad entry costs only itself, not every reminder after it.
                engine::Log::Warning(std::string(kTag) + "Skipping the reminder time \"" +
                                     engine::Excerpt(text) + "\" of \"" + kRemoteTimesKey +
                                     "\": " + e.what());
            }
        }
    }
    // One readable remote entry is enough to replace the local times entirely. The fallback is
    // used when the list is missing or empty, or when none of its entries parse.
    if (!times.empty()) return times;
    const auto& fallback = _settings.GenericNotificationTimes.empty() ? _defaultGenericNotificationTimes
                                                                      : _settings.GenericNotificationTimes;
    for (const auto& time : fallback)
        times.push_back(time.TimeSpan());
    return times;
}

// Absent members take a default from the settings or an empty string. Title and the icons are
// tested for presence only, so one that is set but empty stays empty.
void LocalNotificationsManager::ScheduleNotification(const Notification& notification) {
    services::LocalNotificationRequest request;
    request.title =
        notification.Title ? *notification.Title : _settings.GenericNotificationTitle.value_or("");
    request.text = notification.Text.value_or("");
    try {
        // TimeToShow is an offset from this moment, so a reminder of "1d" planned at each pause
        // falls one day after the latest pause. A sum past the calendar's range throws, and only
        // this notification is given up.
        request.fireTime = engine::DateTime::Now() + notification.TimeToShow;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(kTag) +
                             "A notification due beyond the calendar is not scheduled: " + e.what());
        return;
    }
    request.number = notification.Badge;
    // Styles other than None all become BigText.
    request.style = notification.Style == Notification::NotificationStyle::None
                        ? services::NotificationStyle::None
                        : services::NotificationStyle::BigText;
    request.group = notification.ThreadIdentifier.value_or("");
    request.color = notification.IconColor.value_or(_settings.DefaultIconColor);
    request.smallIcon =
        notification.SmallIcon ? *notification.SmallIcon : _settings.DefaultSmallIconIdentifier.value_or("");
    request.largeIcon =
        notification.LargeIcon ? *notification.LargeIcon : _settings.DefaultLargeIconIdentifier.value_or("");
    Platform().SendNotification(request,
                                notification.ChannelId.value_or(NotificationChannel::DEFAULT_CHANNEL_ID));
}

// Covers both pending and already shown notifications; the two methods below each clear just one
// kind.
void LocalNotificationsManager::ClearAllNotifications() {
    Platform().CancelAllNotifications();
}

void LocalNotificationsManager::ClearScheduledNotifications() {
    Platform().CancelAllScheduledNotifications();
}

void LocalNotificationsManager::ClearDisplayedNotifications() {
    Platform().CancelAllDisplayedNotifications();
}

void LocalNotificationsManager::RegisterNotificationChannel(const NotificationChannel& channel) {
    // Channels are addressed by id, for notifications as for deletion, so one without an id is
    // skipped and the rest still get registered.
    if (!channel.Id || channel.Id->empty()) {
        engine::Log::Warning(std::string(kTag) + "A channel without an id is not registered");
        return;
    }
    Platform().RegisterChannel(SpecOf(channel));
}

void LocalNotificationsManager::DeleteNotificationChannel(const std::string& channelId) {
    Platform().DeleteChannel(channelId);
}

void LocalNotificationsManager::RequestNotificationPermission() {
    auto& platform = Platform();
    // A permission already held ends the call here, without a prompt or a log line.
    if (platform.HasPermission()) return;
    // The callback captures nothing, so it stays valid however late the player answers. It only
    // logs the answer; no scheduling hangs on it.
    platform.RequestPermission([](bool granted) {
        engine::Log::Info(std::string(kTag) + "Notification permission " + (granted ? "granted" : "refused"));
    });
}

}  // namespace Zendrel::LocalNotifications
