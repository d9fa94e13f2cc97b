#pragma once

#include <vector>

#include "game/liveops/GameNotificationProvider.h"

// Announces the free chest's new cycle ("tempoBauGratis" on the game clock).
class FreeChestNotification : public GameNotificationProvider<FreeChestNotification> {
  public:
    std::vector<Zendrel::LocalNotifications::Notification> GetNotifications() override;
};
