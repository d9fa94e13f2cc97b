#pragma once

#include <cstdint>

namespace engine {

template <typename... Args>
class Event;

// Identity of one subscription; unique across every event of the process.
class SubscriptionToken {
  public:
    SubscriptionToken() = default;
    explicit operator bool() const noexcept { return id_ != 0; }
    uint64_t Id() const noexcept { return id_; }
    bool operator==(const SubscriptionToken&) const = default;

  private:
    template <typename...>
    friend class Event;
    explicit SubscriptionToken(uint64_t id) noexcept : id_(id) {}
    uint64_t id_ = 0;
};

namespace detail {
uint64_t NextSubscriptionId() noexcept;
}

}  // namespace engine
