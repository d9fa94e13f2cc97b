#pragma once

#include <vector>

#include "game/liveops/GameNotificationProvider.h"

// Announces the moment the fuel tank is full again ("tempoGasolina" on the device clock), when it is nearly
// empty.
class FullGasNotification : public GameNotificationProvider<FullGasNotification> {
  public:
    std::vector<Zendrel::LocalNotifications::Notification> GetNotifications() override;
};
