#pragma once

#include <string>
#include <vector>

#include "engine/math/RandomStream.h"
#include "sdk/core/ASingleton.h"
#include "sdk/core/SerializableTimeSpan.h"
#include "sdk/notifications/ILocalNotificationProvider.h"
#include "sdk/notifications/LocalNotificationsSettings.h"
#include "sdk/notifications/Notification.h"
#include "sdk/notifications/NotificationChannel.h"

namespace Zendrel::LocalNotifications {

// The game's schedule of local notifications. Every time the game goes to the background or quits, the whole
// schedule is replaced: what the registered providers ask for, then generic reminders (12 h, 1 d, 3 d...)
// that bring the player back, each dropped when a provider's notification falls near it. Back in the
// foreground only the providers' foreground notifications stay. Created on first use (the start-up hook, or
// the first provider that registers); lives until the process ends. Main thread.
class LocalNotificationsManager : public Core::ASingleton<LocalNotificationsManager> {
  public:
    static constexpr const char* _genericNotificationsThreadId = "genericNotifications";
    static constexpr const char* kRemoteTextsKey = "notifications_generic_texts";
    static constexpr const char* kRemoteTimesKey = "notifications_generic_times";

    // Appends the provider unless it is already registered. The provider must unregister before it goes.
    void RegisterNotificationProvider(ILocalNotificationProvider* provider);
    void UnregisterNotificationProvider(ILocalNotificationProvider* provider);

    // Background and quit: everything cancelled, then the providers' notifications and the reminders.
    void ScheduleAllNotifications();
    // Foreground: everything cancelled, then the providers' foreground notifications.
    void ScheduleForegroundNotifications();
    void ScheduleNotification(const Notification& notification);

    void ClearAllNotifications();
    void ClearScheduledNotifications();
    void ClearDisplayedNotifications();

    static void RegisterNotificationChannel(const NotificationChannel& channel);
    static void DeleteNotificationChannel(const std::string& channelId);
    // Asks the player for the permission to post notifications unless it is already granted.
    void RequestNotificationPermission();

    const LocalNotificationsSettings& Settings() const { return _settings; }
    const std::vector<ILocalNotificationProvider*>& Providers() const { return _notificationProviders; }

  private:
    friend class Core::ASingleton<LocalNotificationsManager>;
    LocalNotificationsManager();

    // A provider's notifications; one that throws is logged and gives none, so the pass goes on.
    std::vector<Notification> NotificationsOf(ILocalNotificationProvider& provider);
    std::vector<std::string> ReminderTexts() const;
    std::vector<engine::TimeSpan> ReminderTimes() const;

    LocalNotificationsSettings _settings;
    std::vector<ILocalNotificationProvider*> _notificationProviders;
    std::vector<Core::SerializableTimeSpan> _defaultGenericNotificationTimes;
};

}  // namespace Zendrel::LocalNotifications
