/*
 * Forwards a token's queries and registrations to the CancellationState shared with its source,
 * checking first for a token that has none.
 */
#include "engine/async/CancellationToken.h"

#include "engine/async/CancellationState.h"
#include "engine/async/OperationCanceledException.h"

namespace engine {

bool CancellationToken::IsCancellationRequested() const noexcept {
    return state_ && state_->IsCanceled();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> fn) const {
    if (!state_) return {};
    uint64_t id = state_->Register(std::move(fn));
    // Id 0 means fn already ran or never will, so the empty registration has nothing to undo.
    if (id == 0) return {};
    return CancellationTokenRegistration(state_, id);
}

}  // namespace engine
