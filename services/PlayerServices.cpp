#include "services/PlayerServices.h"

#include <utility>

#include "services/ServiceSlot.h"
#include "services/SimConsentService.h"
#include "services/SimGamesService.h"

namespace services {
namespace {

struct Registry {
    ServiceSlot<IGamesService> gamesService;
    ServiceSlot<IConsentService> consent;
};

Registry& R() {
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

std::shared_ptr<IGamesService> PlayerServices::GamesService() {
    return R().gamesService.Get([] { return SimGamesService::FromConfig(); });
}
std::shared_ptr<IConsentService> PlayerServices::Consent() {
    return R().consent.Get([] { return SimConsentService::FromConfig(); });
}

void PlayerServices::SetGamesService(std::shared_ptr<IGamesService> service) {
    R().gamesService.Put(std::move(service));
}
void PlayerServices::SetConsent(std::shared_ptr<IConsentService> service) {
    R().consent.Put(std::move(service));
}

void PlayerServices::InstallSimulations() {
    SetGamesService(SimGamesService::FromConfig());
    SetConsent(SimConsentService::FromConfig());
}

void PlayerServices::Reset() {
    SetGamesService(nullptr);
    SetConsent(nullptr);
}

}  // namespace services
