#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/text/DateTime.h"

namespace services {

enum class ChannelImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };
enum class NotificationStyle { None = 0, BigText = 2 };

const char* ToString(ChannelImportance importance);
const char* ToString(LockScreenVisibility visibility);
const char* ToString(NotificationStyle style);
std::optional<ChannelImportance> ParseChannelImportance(std::string_view name);
std::optional<LockScreenVisibility> ParseLockScreenVisibility(std::string_view name);
std::optional<NotificationStyle> ParseNotificationStyle(std::string_view name);

// A channel as the platform keeps it: notifications are posted on one, and the player tunes each in the
// device's settings.
struct NotificationChannelSettings {
    std::string id;
    std::string name;
    std::string description;
    ChannelImportance importance = ChannelImportance::Default;
    bool canShowBadge = true;
    bool enableLights = true;
    bool enableVibration = true;
    LockScreenVisibility lockScreen = LockScreenVisibility::Public;
};

// One notification handed to the platform; it is shown at fireTime (device local time).
struct LocalNotificationRequest {
    std::string title;
    std::string text;
    engine::DateTime fireTime;
    int number = 1;
    NotificationStyle style = NotificationStyle::BigText;
    std::string group;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string smallIcon;
    std::string largeIcon;
};

// The platform's local notifications: channels, the permission to post, and notifications scheduled on the
// device, which stay scheduled after the game is closed. Main thread; the permission answer comes later on
// the main thread, never inside the call.
class ILocalNotificationsService {
  public:
    using PermissionCallback = std::function<void(bool granted)>;

    virtual ~ILocalNotificationsService() = default;

    // Registering an existing id updates its name and description.
    virtual void RegisterChannel(const NotificationChannelSettings& channel) = 0;
    virtual void DeleteChannel(const std::string& channelId) = 0;
    // The notification's id; nullopt when the platform drops it (no such channel).
    virtual std::optional<int> SendNotification(const LocalNotificationRequest& notification,
                                                const std::string& channelId) = 0;
    // Pending and shown.
    virtual void CancelAllNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;

    virtual bool HasPermission() = 0;
    virtual void RequestPermission(PermissionCallback done) = 0;
};

}  // namespace services
