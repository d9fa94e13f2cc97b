/*
 * Leaving the game, by pause or quit, triggers the full scheduling pass with reminders; resuming
 * replaces that plan with only the notifications marked for the foreground.
 */
#include "sdk/notifications/LocalNotificationsBehaviour.h"

#include "sdk/notifications/LocalNotificationsManager.h"

namespace Zendrel::LocalNotifications {

void LocalNotificationsBehaviour::OnApplicationPause(bool paused) {
    auto& manager = LocalNotificationsManager::Instance();
    if (paused) {
        manager.ScheduleAllNotifications();
    } else {
        manager.ScheduleForegroundNotifications();
    }
}

void LocalNotificationsBehaviour::OnApplicationQuit() {
    LocalNotificationsManager::Instance().ScheduleAllNotifications();
}

}  // namespace Zendrel::LocalNotifications
