#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"

namespace engine {

// Owns a cancellation. Move-only; destroying it disposes it (its registrations are dropped, since nothing can
// cancel it any more), while its tokens keep reporting the state they last had.
class CancellationTokenSource {
  public:
    CancellationTokenSource();
    // Cancels itself after this many seconds of real time (see CancelAfter).
    explicit CancellationTokenSource(double cancelAfterSeconds);
    CancellationTokenSource(CancellationTokenSource&& other) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const noexcept;
    // Runs the registrations synchronously on this thread, newest first; their exceptions are logged. Does
    // nothing when already cancelled or disposed.
    void Cancel();
    // Cancels once this many seconds of real time (Clock::RealtimeSeconds) have passed, checked by
    // TaskScheduler::Pump. A later call replaces the earlier one; an infinite delay disarms it.
    void CancelAfter(double seconds);
    void Dispose();

    // A source cancelled as soon as any of the given tokens is.
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
    template <typename... Tokens>
    requires(std::same_as<Tokens, CancellationToken>&&...) static CancellationTokenSource
        CreateLinkedTokenSource(const Tokens&... tokens) {
        return CreateLinkedTokenSource(std::vector<CancellationToken>{tokens...});
    }

  private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
