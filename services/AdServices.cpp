/*
 * Hands out the ad and cross-promotion services from one process-wide registry with a slot per
 * service. A getter passes its slot a factory for the configured simulation, and a setter puts a
 * replacement, or null, into the same slot. InstallSimulations and Reset go through the setters,
 * so every change takes one path. Callers receive shared pointers, so one obtained before a
 * replacement still refers to the earlier service.
 */
#include "services/AdServices.h"

#include <utility>

#include "services/ServiceSlot.h"
#include "services/SimBillboardAdsService.h"
#include "services/SimCrossPromoNative.h"
#include "services/SimMediationAdsService.h"
#include "services/SimNativeDisplayAdsService.h"
#include "services/SimUrlSchemeNative.h"

namespace services {
namespace {

struct Registry {
    ServiceSlot<IMediationAdsService> mediation;
    ServiceSlot<IUrlSchemeNative> urlScheme;
    ServiceSlot<ICrossPromoNative> crossPromoNative;
    ServiceSlot<IBillboardAdsService> billboard;
    ServiceSlot<INativeDisplayAdsService> nativeDisplay;
};

Registry& R() {
    // Allocated once and never deleted, so the slots stay usable even from destructors that run at
    // program exit.
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

std::shared_ptr<IMediationAdsService> AdServices::Mediation() {
    return R().mediation.Get([] { return SimMediationAdsService::FromConfig(); });
}
std::shared_ptr<IUrlSchemeNative> AdServices::UrlScheme() {
    return R().urlScheme.Get([] { return SimUrlSchemeNative::FromConfig(); });
}
std::shared_ptr<ICrossPromoNative> AdServices::CrossPromoNative() {
    return R().crossPromoNative.Get([] { return SimCrossPromoNative::FromConfig(); });
}

std::shared_ptr<IBillboardAdsService> AdServices::Billboard() {
    return R().billboard.Get([] { return SimBillboardAdsService::FromConfig(); });
}
std::shared_ptr<INativeDisplayAdsService> AdServices::NativeDisplay() {
    return R().nativeDisplay.Get([] { return SimNativeDisplayAdsService::FromConfig(); });
}

void AdServices::SetMediation(std::shared_ptr<IMediationAdsService> service) {
    R().mediation.Put(std::move(service));
}
void AdServices::SetUrlScheme(std::shared_ptr<IUrlSchemeNative> service) {
    R().urlScheme.Put(std::move(service));
}
void AdServices::SetCrossPromoNative(std::shared_ptr<ICrossPromoNative> service) {
    R().crossPromoNative.Put(std::move(service));
}

void AdServices::SetBillboard(std::shared_ptr<IBillboardAdsService> service) {
    R().billboard.Put(std::move(service));
}
void AdServices::SetNativeDisplay(std::shared_ptr<INativeDisplayAdsService> service) {
    R().nativeDisplay.Put(std::move(service));
}

// Builds all five simulations now, from the configuration as it stands at this call, and displaces
// whatever was installed.
void AdServices::InstallSimulations() {
    SetMediation(SimMediationAdsService::FromConfig());
    SetUrlScheme(SimUrlSchemeNative::FromConfig());
    SetCrossPromoNative(SimCrossPromoNative::FromConfig());
    SetBillboard(SimBillboardAdsService::FromConfig());
    SetNativeDisplay(SimNativeDisplayAdsService::FromConfig());
}

// Unlike InstallSimulations this builds nothing; each simulation is made when its getter is next
// called, from the configuration of that moment.
void AdServices::Reset() {
    SetMediation(nullptr);
    SetUrlScheme(nullptr);
    SetCrossPromoNative(nullptr);
    SetBillboard(nullptr);
    SetNativeDisplay(nullptr);
}

}  // namespace services
