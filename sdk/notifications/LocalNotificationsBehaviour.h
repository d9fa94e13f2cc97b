#pragma once

#include "sdk/core/AMonoSingleton.h"

namespace Zendrel::LocalNotifications {

// The module's scene object, kept across scene loads: relays the application's pause, resume and quit to
// the manager.
class LocalNotificationsBehaviour : public Core::AMonoSingleton<LocalNotificationsBehaviour> {
  public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace Zendrel::LocalNotifications
