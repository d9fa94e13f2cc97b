#pragma once

#include <memory>

#include "services/IConsentService.h"
#include "services/IGamesService.h"

namespace services {

// The composition root of the player-facing outside services, as Services is for the others: the games
// service (sign-in, saved games) and the privacy-consent service. Each is the simulation of the current
// services configuration unless something else was installed; the first use makes it. Tests install their own
// and call Reset between cases (Services::Reset resets these too). Safe from any thread.
class PlayerServices {
  public:
    static std::shared_ptr<IGamesService> GamesService();
    static std::shared_ptr<IConsentService> Consent();

    // nullptr goes back to the configured simulation at the next use.
    static void SetGamesService(std::shared_ptr<IGamesService> service);
    static void SetConsent(std::shared_ptr<IConsentService> service);

    static void InstallSimulations();
    static void Reset();
};

}  // namespace services
