#pragma once

#include <memory>

#include "services/IConsentService.h"
#include "services/IGamesService.h"
#include "services/ILocalNotificationsService.h"
#include "services/IStoreReviewService.h"

namespace services {

// The composition root of the player-facing outside services, as Services is for the others: the games
// service (sign-in, saved games), the privacy-consent service, the device's local notifications and the
// store's review flow. Each is the simulation of the current
// services configuration unless something else was installed; the first use makes it. Tests install their own
// and call Reset between cases (Services::Reset resets these too). Safe from any thread.
class PlayerServices {
  public:
    static std::shared_ptr<IGamesService> GamesService();
    static std::shared_ptr<IConsentService> Consent();
    static std::shared_ptr<ILocalNotificationsService> LocalNotifications();
    static std::shared_ptr<IStoreReviewService> StoreReview();

    // nullptr goes back to the configured simulation at the next use.
    static void SetGamesService(std::shared_ptr<IGamesService> service);
    static void SetConsent(std::shared_ptr<IConsentService> service);
    static void SetLocalNotifications(std::shared_ptr<ILocalNotificationsService> service);
    static void SetStoreReview(std::shared_ptr<IStoreReviewService> service);

    static void InstallSimulations();
    static void Reset();
};

}  // namespace services
