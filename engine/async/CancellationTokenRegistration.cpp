/*
 * Ties a stored callback to the lifetime of a move-only handle, which reaches the state through a
 * weak pointer and so does not keep it alive.
 */
#include "engine/async/CancellationTokenRegistration.h"

#include <utility>

#include "engine/async/CancellationState.h"

namespace engine {

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() noexcept {
    // Both fields are cleared first, so a second Dispose, or one after a move, does nothing.
    auto id = std::exchange(id_, 0);
    auto state = std::exchange(state_, {}).lock();
    if (state && id != 0) state->Unregister(id);
}

}  // namespace engine
