/*
 * Passes cancellation requests to a state shared with the tokens, which can outlive this object.
 * Delayed cancels go to the scheduler with a generation number, so that an outdated one can be
 * recognised. A moved-from source has a null state, which the methods check for.
 */
#include "engine/async/CancellationTokenSource.h"

#include <cmath>

#include "engine/async/CancellationState.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Clock.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(double cancelAfterSeconds) : CancellationTokenSource() {
    CancelAfter(cancelAfterSeconds);
}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        // The old state may live on in its tokens, so its callbacks and timer are dropped
        // explicitly.
        Dispose();
        state_ = std::move(other.state_);
    }
    return *this;
}

CancellationTokenSource::~CancellationTokenSource() {
    Dispose();
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return state_ && state_->IsCanceled();
}

void CancellationTokenSource::Cancel() {
    // A registration may destroy this source; the state must outlive the loop.
    if (auto state = state_) state->Cancel();
}

void CancellationTokenSource::CancelAfter(double seconds) {
    if (!state_ || state_->IsCanceled()) return;
    // NaN and negative delays become 0, so the deadline is the current time.
    if (std::isnan(seconds) || seconds < 0.0) seconds = 0.0;
    if (std::isinf(seconds)) {
        state_->DisarmTimer();
        return;
    }
    uint64_t generation = state_->ArmTimer();
    detail::ScheduleCancelAfter(state_, Clock::RealtimeSeconds() + seconds, generation);
}

void CancellationTokenSource::Dispose() {
    if (state_) state_->Dispose();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    // Weak, so that callbacks stored in the parents do not keep the linked state alive.
    std::weak_ptr<detail::CancellationState> weak = linked.state_;
    for (const auto& token : tokens) {
        if (!token.CanBeCanceled()) continue;
        // If the token is already cancelled, Register runs this at once, and AddLink then discards
        // the link.
        auto link = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        linked.state_->AddLink(std::move(link));
    }
    return linked;
}

}  // namespace engine
