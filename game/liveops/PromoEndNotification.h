#pragma once

#include <vector>

#include "game/liveops/GameNotificationProvider.h"

// Announces an hour before the queue promotion ends ("tempoFimPromo" on the game clock).
class PromoEndNotification : public GameNotificationProvider<PromoEndNotification> {
  public:
    std::vector<Zendrel::LocalNotifications::Notification> GetNotifications() override;
};
