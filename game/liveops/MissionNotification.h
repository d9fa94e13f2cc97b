#pragma once

#include <vector>

#include "game/liveops/GameNotificationProvider.h"

// Announces the next mission ("tempoNovaMissao" on the device clock).
class MissionNotification : public GameNotificationProvider<MissionNotification> {
  public:
    std::vector<Zendrel::LocalNotifications::Notification> GetNotifications() override;
};
