/*
 * Pairs one PauseBanner call on enable with one ResumeBanner call on disable, skipping either when
 * no manager exists.
 */
#include "sdk/ads/PauseBanner.h"

#include "sdk/ads/AdsManager.h"

namespace Zendrel::Ads {

void PauseBanner::OnEnable() {
    if (auto* manager = AdsManager::Instance()) manager->PauseBanner();
}

void PauseBanner::OnDisable() {
    if (auto* manager = AdsManager::Instance()) manager->ResumeBanner();
}

}  // namespace Zendrel::Ads
