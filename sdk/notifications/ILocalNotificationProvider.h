#pragma once

#include <vector>

#include "sdk/notifications/Notification.h"

namespace Zendrel::LocalNotifications {

// Something the game wants announced while the player is away. Asked afresh at every scheduling pass, so
// the answer is decided from the state of that moment (none, one or several).
class ILocalNotificationProvider {
  public:
    virtual ~ILocalNotificationProvider() = default;
    virtual std::vector<Notification> GetNotifications() = 0;
};

}  // namespace Zendrel::LocalNotifications
