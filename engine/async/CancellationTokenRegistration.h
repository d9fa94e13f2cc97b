#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
class CancellationState;
}

// Undoes a CancellationToken::Register when disposed or destroyed. Move-only.
class CancellationTokenRegistration {
  public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() { Dispose(); }

    // Unregisters the callback. If it is running on another thread right now, waits until it has returned.
    void Dispose() noexcept;

  private:
    std::weak_ptr<detail::CancellationState> state_;
    uint64_t id_ = 0;
};

}  // namespace engine
