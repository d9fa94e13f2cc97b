#pragma once

#include <vector>

#include "game/liveops/GameNotificationProvider.h"

// Announces the end of the ranking season: 11:00 (device time) on the day it ends.
class RankingSeasonEndedNotification : public GameNotificationProvider<RankingSeasonEndedNotification> {
  public:
    static constexpr int _notificationHour = 11;

    std::vector<Zendrel::LocalNotifications::Notification> GetNotifications() override;
};
