#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationTokenRegistration.h"

namespace engine {

namespace detail {
class CancellationState;
}

// A view of a source's cancellation. Cheap to copy; a default token (None) can never be cancelled.
class CancellationToken {
  public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept;
    bool CanBeCanceled() const noexcept { return state_ != nullptr; }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // fn runs once on the thread that cancels, or at once when already cancelled. Keep the registration: it
    // unregisters when destroyed.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> fn) const;

    bool operator==(const CancellationToken& other) const noexcept { return state_ == other.state_; }

  private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine

// Whoever holds a token usually needs the source too.
#include "engine/async/CancellationTokenSource.h"
