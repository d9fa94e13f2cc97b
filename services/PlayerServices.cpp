#include "services/PlayerServices.h"

#include <mutex>
#include <utility>

#include "services/SimConsentService.h"
#include "services/SimGamesService.h"

namespace services {
namespace {

struct Registry {
    std::mutex mutex;
    std::shared_ptr<IGamesService> gamesService;
    std::shared_ptr<IConsentService> consent;
};

Registry& R() {
    static auto* registry = new Registry();
    return *registry;
}

template <typename I, typename Make>
std::shared_ptr<I> Get(std::shared_ptr<I> Registry::*slot, Make&& make) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto& service = r.*slot;
    if (!service) service = make();
    return service;
}

template <typename I>
void Put(std::shared_ptr<I> Registry::*slot, std::shared_ptr<I> service) {
    std::shared_ptr<I> previous;  // released outside the lock
    auto& r = R();
    std::lock_guard lock(r.mutex);
    previous = std::exchange(r.*slot, std::move(service));
}

}  // namespace

std::shared_ptr<IGamesService> PlayerServices::GamesService() {
    return Get(&Registry::gamesService, [] { return SimGamesService::FromConfig(); });
}
std::shared_ptr<IConsentService> PlayerServices::Consent() {
    return Get(&Registry::consent, [] { return SimConsentService::FromConfig(); });
}

void PlayerServices::SetGamesService(std::shared_ptr<IGamesService> service) {
    Put(&Registry::gamesService, std::move(service));
}
void PlayerServices::SetConsent(std::shared_ptr<IConsentService> service) {
    Put(&Registry::consent, std::move(service));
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
