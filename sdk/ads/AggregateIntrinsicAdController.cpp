/*
 * Shows at most one of several placements: the first loaded one in provider priority order. Start
 * ranks and sorts the list once, so Refresh can take the first loaded entry it meets. Load events
 * only raise a flag; LateUpdate does the switching, so several results in one frame cost one pass.
 * OnDestroy ends the subscriptions, whose callbacks hold a bare this.
 */
#include "sdk/ads/AggregateIntrinsicAdController.h"

#include <algorithm>
#include <cstdint>

#include "sdk/ads/AdsManager.h"

namespace Zendrel::Ads {

int AggregateIntrinsicAdController::RankOf(const AIntrinsicAdController* placement) const {
    auto it = _priorities.find(placement);
    return it == _priorities.end() ? INT_MAX : it->second;
}

// Only the sign comes back: ranks 0 and 2 give -1, and two unranked placements give 0.
int AggregateIntrinsicAdController::Compare(const AIntrinsicAdController* x,
                                            const AIntrinsicAdController* y) const {
    // In 64 bits: a rank minus INT_MAX must not overflow.
    const int64_t d = static_cast<int64_t>(RankOf(x)) - static_cast<int64_t>(RankOf(y));
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

void AggregateIntrinsicAdController::Start() {
    auto* manager = AdsManager::Instance();
    const auto priorities = manager ? manager->IntrinsicAdProvidersPriorityList() : std::nullopt;
    // Empty references go first, because the loop below dereferences each placement unchecked.
    std::erase_if(_intrinsicAdControllers, [](const auto& p) { return !p; });
    for (auto& ref : _intrinsicAdControllers) {
        auto* placement = ref.get();
        Listening listening{
            ref, placement->OnAdLoaded.Subscribe([this] { _refreshPending = true; }),
            placement->OnAdLoadFailed.Subscribe([this](const std::string&) { _refreshPending = true; })};
        _listening.push_back(std::move(listening));
        placement->MarkAsBeingControlled();
        if (priorities) {
            // The index is the rank, so a provider at index 2 gets 2; one not listed gets no entry
            // and sorts last.
            auto it = std::find(priorities->begin(), priorities->end(), placement->ProviderName());
            if (it != priorities->end()) _priorities[placement] = static_cast<int>(it - priorities->begin());
        }
    }
    std::stable_sort(_intrinsicAdControllers.begin(), _intrinsicAdControllers.end(),
                     [this](const auto& a, const auto& b) { return Compare(a.get(), b.get()) < 0; });
}

void AggregateIntrinsicAdController::LateUpdate() {
    if (_refreshPending) Refresh();
}

void AggregateIntrinsicAdController::Refresh() {
    // Cleared before the calls below, so that a load result raised during them is kept for the
    // next LateUpdate.
    _refreshPending = false;
    bool shown = false;
    for (auto& ref : _intrinsicAdControllers) {
        auto* placement = ref.get();
        if (!placement) continue;
        if (!shown && placement->IsLoaded()) {
            placement->Show();
            shown = true;
        } else {
            placement->Hide();
        }
    }
    if (shown) {
        OnShow.Invoke();
    } else {
        OnHide.Invoke();
    }
}

void AggregateIntrinsicAdController::OnDestroy() {
    for (auto& listening : _listening) {
        if (auto* placement = listening.placement.get()) {
            placement->OnAdLoaded.Unsubscribe(listening.loaded);
            placement->OnAdLoadFailed.Unsubscribe(listening.failed);
        }
    }
    _listening.clear();
}

}  // namespace Zendrel::Ads
