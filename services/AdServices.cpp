#include "services/AdServices.h"

#include <utility>

#include "services/ServiceSlot.h"
#include "services/SimMediationAdsService.h"

namespace services {
namespace {

ServiceSlot<IMediationAdsService>& Mediations() {
    static auto* slot = new ServiceSlot<IMediationAdsService>();
    return *slot;
}

}  // namespace

std::shared_ptr<IMediationAdsService> AdServices::Mediation() {
    return Mediations().Get([] { return SimMediationAdsService::FromConfig(); });
}

void AdServices::SetMediation(std::shared_ptr<IMediationAdsService> service) {
    Mediations().Put(std::move(service));
}

void AdServices::InstallSimulations() {
    SetMediation(SimMediationAdsService::FromConfig());
}

void AdServices::Reset() {
    SetMediation(nullptr);
}

}  // namespace services
