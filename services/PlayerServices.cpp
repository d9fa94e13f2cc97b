/*
 * Hands out four player-facing services, one ServiceSlot apiece, from a registry shared by the
 * whole process. A getter returns what its slot holds and first fills an empty slot through the
 * matching simulation's FromConfig. That factory runs only for an empty slot, so changing the
 * configuration does not by itself rebuild a service already made.
 */
#include "services/PlayerServices.h"

#include <utility>

#include "services/ServiceSlot.h"
#include "services/SimConsentService.h"
#include "services/SimGamesService.h"
#include "services/SimLocalNotificationsService.h"
#include "services/SimStoreReviewService.h"

namespace services {
namespace {

struct Registry {
    ServiceSlot<IGamesService> gamesService;
    ServiceSlot<IConsentService> consent;
    ServiceSlot<ILocalNotificationsService> localNotifications;
    ServiceSlot<IStoreReviewService> storeReview;
};

Registry& R() {
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

std::shared_ptr<IGamesService> PlayerServices::GamesService() {
    // The factory runs while the slot's mutex is held, so it must not ask for the same service
    // again: the mutex is not recursive.
    return R().gamesService.Get([] { return SimGamesService::FromConfig(); });
}
std::shared_ptr<IConsentService> PlayerServices::Consent() {
    return R().consent.Get([] { return SimConsentService::FromConfig(); });
}

std::shared_ptr<ILocalNotificationsService> PlayerServices::LocalNotifications() {
    return R().localNotifications.Get([] { return SimLocalNotificationsService::FromConfig(); });
}
std::shared_ptr<IStoreReviewService> PlayerServices::StoreReview() {
    return R().storeReview.Get([] { return SimStoreReviewService::FromConfig(); });
}

void PlayerServices::SetGamesService(std::shared_ptr<IGamesService> service) {
    R().gamesService.Put(std::move(service));
}
void PlayerServices::SetConsent(std::shared_ptr<IConsentService> service) {
    R().consent.Put(std::move(service));
}

void PlayerServices::SetLocalNotifications(std::shared_ptr<ILocalNotificationsService> service) {
    R().localNotifications.Put(std::move(service));
}
void PlayerServices::SetStoreReview(std::shared_ptr<IStoreReviewService> service) {
    R().storeReview.Put(std::move(service));
}

// Builds the four at once, whereas Reset leaves that to the next getter. Slots are replaced one by
// one, so another thread can briefly see old and new services side by side.
void PlayerServices::InstallSimulations() {
    SetGamesService(SimGamesService::FromConfig());
    SetConsent(SimConsentService::FromConfig());
    SetLocalNotifications(SimLocalNotificationsService::FromConfig());
    SetStoreReview(SimStoreReviewService::FromConfig());
}

// A caller that still holds a shared_ptr keeps the old service alive; the slot gives up only its
// own share.
void PlayerServices::Reset() {
    SetGamesService(nullptr);
    SetConsent(nullptr);
    SetLocalNotifications(nullptr);
    SetStoreReview(nullptr);
}

}  // namespace services
