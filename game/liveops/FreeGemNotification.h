#pragma once

#include <vector>

#include "game/liveops/GameNotificationProvider.h"

// Announces the end of the gem chest's cooldown ("tempoBauGemas" on the game clock).
class FreeGemNotification : public GameNotificationProvider<FreeGemNotification> {
  public:
    std::vector<Zendrel::LocalNotifications::Notification> GetNotifications() override;
};
